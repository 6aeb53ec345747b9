/*
 * Turns the bytes of a service database into one TServiceItem per service entry.
 * LoadServiceDatabase decodes the text leniently as UTF-8, splits it into Lines and hands the list
 * to a DatabaseReader. The reader walks Lines once with a single cursor and checks the header
 * version first. It then passes each "transponders" or "services" line to the matching section
 * reader, which takes lines in groups of three until "end". Any Read... that returns false stops
 * the whole walk and keeps the services already appended; a ConversionError from a field leaves
 * the reader by exception.
 */
#include "channels/service_database.h"

#include "channels/text_fields.h"

namespace vudodu::channels {
namespace {

constexpr std::u16string_view kTransponders = u"transponders";
constexpr std::u16string_view kServices = u"services";
constexpr std::u16string_view kEnd = u"end";
constexpr std::u16string_view kTransponderEnd = u"/";

// Reads the lines of a database in order. Each Read... returns false when
// the reading ends there.
class DatabaseReader {
public:
    DatabaseReader(TEnigmaServiceList& list, const MessageSink& sink) : list_(list), sink_(sink) {}

    void Read() {
        // Cleared first, so an early return or a thrown ConversionError leaves it false.
        // servicesRead becomes true only after a service section has returned true, which happens
        // only at its "end".
        list_.Complete = false;
        if (!ReadHeader()) return;
        bool servicesRead = false;
        // Lines outside a section that are neither keyword are passed over.
        while (const std::u16string* line = NextLine()) {
            const bool services = *line == kServices;
            const bool goOn = *line == kTransponders ? ReadTransponderSection()
                              : services             ? ReadServiceSection()
                                                     : true;
            if (!goOn) return;
            servicesRead = servicesRead || services;
        }
        list_.Complete = servicesRead;
    }

private:
    // The cursor never moves past the end, so once this returns nullptr every later call does too.
    // The section readers rely on that.
    const std::u16string* NextLine() { return next_ < list_.Lines.size() ? &list_.Lines[next_++] : nullptr; }

    // Always returns false, so a caller can report and stop the reading in one return.
    bool Warn(std::u16string_view text, std::u16string_view line) {
        Report(sink_, MessageLevel::Warning, std::u16string(text) + std::u16string(line));
        return false;
    }

    // From "eDVB services /4/" the text before the first "/" is skipped and "4" is read. A version
    // that is no number becomes 0 and is rejected like any other. An empty text has no header and
    // stops without a warning, and Version stays 0.
    bool ReadHeader() {
        const std::u16string* header = NextLine();
        if (!header) return false;
        std::size_t position = 0;
        NextField(*header, position, u'/');
        list_.Version = StrToInt32Def(NextField(*header, position, u'/'), 0);
        if (list_.Version == 3 || list_.Version == 4) return true;
        return Warn(u"Unbekante Version: ", *header);
    }

    bool ReadTransponderSection() {
        while (const std::u16string* first = NextLine()) {
            if (*first == kEnd) return true;
            const std::u16string* parameters = NextLine();
            const std::u16string* closing = NextLine();
            // Checking only the third line is enough: if the text ends earlier, the cursor is
            // already at the end and closing is null too.
            if (!closing) return false;
            // Key and parameters are parsed only so that bad numbers throw; none of their values
            // is kept.
            ReadTransponderKey(*first);
            if (!ReadTransponderParameters(*parameters)) return false;
            if (*closing != kTransponderEnd) return Warn(u"Kein Transponder-Ende in Zeile: ", *closing);
        }
        // Running out of lines before "end" ends the reading quietly.
        return false;
    }

    // namespace:transport stream id:original network id
    static void ReadTransponderKey(std::u16string_view line) {
        std::size_t position = 0;
        HexToUInt32(NextField(line, position, u':'));
        HexToUInt16(NextField(line, position, u':'));
        HexToUInt16(NextField(line, position, u':'));
    }

    bool ReadTransponderParameters(std::u16string_view line) {
        // Tabs and blanks before the kind letter are skipped. On an all-blank line position
        // becomes npos, NextField then gives an empty kind, and the line is rejected.
        std::size_t position = line.find_first_not_of(u"\t ");
        const std::u16string kind = NextField(line, position, u' ');
        const auto field = [&] { return NextField(line, position, u':'); };
        // Only the leading fields of each kind are checked and any further fields are ignored. An
        // empty unsigned field reads as 0, while an empty orbital position throws. A "t" line is
        // accepted without checks.
        if (kind == u"s") {
            StrToUInt32(field());  // frequency
            StrToUInt32(field());  // symbol rate
            StrToUInt16(field());  // polarisation
            StrToUInt16(field());  // FEC
            StrToInt32(field());   // orbital position
            StrToUInt16(field());  // inversion
            StrToUInt16(field());  // flags
        } else if (kind == u"c") {
            // Frequency in kHz and symbol rate in symbols per second: both
            // exceed 16 bits on every real cable network.
            StrToUInt32(field());
            StrToUInt32(field());
        } else if (kind != u"t") {
            return Warn(u"Unbekantes Flag in Zeile: ", line);
        }
        return true;
    }

    bool ReadServiceSection() {
        while (const std::u16string* key = NextLine()) {
            if (*key == kEnd) return true;
            const std::u16string* name = NextLine();
            const std::u16string* data = NextLine();
            // As with transponders, a missing data line means the text ended inside an entry.
            if (!data) return false;
            TServiceItem service = ReadServiceKey(*key);
            // The name line is taken as it stands, without trimming.
            service.Name = *name;
            // A rejected data line drops this service and stops the reading.
            if (!ReadServiceData(*data, service)) return false;
            list_.Services.push_back(std::move(service));
        }
        return false;
    }

    // service id:namespace:transport stream id:original network id:type:number
    static TServiceItem ReadServiceKey(std::u16string_view line) {
        TServiceItem service;
        std::size_t position = 0;
        const auto field = [&] { return NextField(line, position, u':'); };
        // "2b66:00c00000:03f3:0001:25:0" gives ServiceID 0x2B66, Namespace 0x00C00000,
        // TransportStreamID 0x3F3, OriginalNetworkID 1, ServiceType 25 (read as decimal) and
        // Number 0.
        service.ServiceID = HexToUInt16(field());
        service.Namespace = HexToUInt32(field());
        service.TransportStreamID = HexToUInt16(field());
        service.OriginalNetworkID = HexToUInt16(field());
        service.ServiceType = StrToUInt8(field());
        service.Number = StrToInt32(field());
        return service;
    }

    // Entries "key:value" separated by commas.
    bool ReadServiceData(std::u16string_view line, TServiceItem& service) {
        std::size_t position = 0;
        // NextField always moves position forward, so an empty entry between two commas is skipped
        // without looping.
        while (position < line.size()) {
            const std::u16string entry = NextField(line, position, u',');
            if (entry.empty()) continue;
            const std::size_t colon = entry.find(u':');
            const std::u16string_view key = std::u16string_view(entry).substr(0, colon);
            // Only the first colon splits, so a provider may contain colons. An entry without a
            // colon is a key with an empty value.
            const std::u16string_view value =
                colon == std::u16string::npos ? std::u16string_view() : std::u16string_view(entry).substr(colon + 1);
            // "p:ARD,c:001b3e,C:1861,f:4" gives Provider "ARD", one PIDCache value (slot 0x00, PID
            // 0x1B3E), one CAID 0x1861 and Flags 4. A repeated "f" or "p" overwrites the earlier
            // value; a repeated "c" or "C" appends.
            if (key == u"f") {
                service.Flags = HexToUInt32(value);
            } else if (key == u"c") {
                // The optional is created by the first "c", so it stays empty when the line has
                // none.
                if (!service.PIDCache) service.PIDCache.emplace();
                service.PIDCache->push_back(PIDCacheFromString(value));
            } else if (key == u"C") {
                if (!service.CAIDs) service.CAIDs.emplace();
                service.CAIDs->push_back(HexToUInt16(value));
            } else if (key == u"p") {
                service.Provider = value;
            } else {
                // The warning quotes the whole data line, not just the entry.
                return Warn(u"Unbekantes Flag in Zeile: ", line);
            }
        }
        return true;
    }

    // Held by reference, so the reader must not outlive the list or the sink. next_ is the index
    // of the next unread entry of list_.Lines.
    TEnigmaServiceList& list_;
    const MessageSink& sink_;
    std::size_t next_ = 0;
};

}  // namespace

TPIDCacheValue PIDCacheFromString(std::u16string_view text) {
    // Two hex digits of slot, then four of PID: "001b3e" is slot 0x00, PID 0x1B3E. A non-hex digit
    // throws from the hex readers.
    if (text.size() != 6) throw ConversionError(u"'" + std::u16string(text) + u"' is not a valid PIDCache value");
    return {HexToUInt8(text.substr(0, 2)), HexToUInt16(text.substr(2))};
}

void TEnigmaServiceList::LoadServiceDatabase(std::span<const std::uint8_t> bytes, const MessageSink& sink) {
    // Version is reset here and Complete in Read. Services is not cleared, so loading into the
    // same list again appends.
    Version = 0;
    // Lenient decoding keeps bytes that are not valid UTF-8 as code-page characters instead of
    // failing.
    Lines = SplitLines(DecodeUtf8Leniently(AsChars(bytes)));
    DatabaseReader(*this, sink).Read();
}

}  // namespace vudodu::channels
