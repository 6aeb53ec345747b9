#include "display/header_groups.h"

#include <string>

#include "base/bytes.h"
#include "display/group_layouts.h"
#include "platform/files.h"
#include "platform/text_case.h"
#include "recinfo/field_codes.h"
#include "recinfo/field_formats.h"
#include "recinfo/header_layouts.h"

namespace vudodu::display {
namespace {

using namespace recinfo;

// Fields of a mapped header are in host order (Lumo after its swap) and the
// host is little-endian, like the other kinds' files.
ByteReader Reader(const TRecInfoObject& object, const AreaRef& area) {
    return ByteReader(object.Area(area), Endian::Little);
}

bool Bit(std::uint32_t value, int bit) { return (value >> bit & 1) != 0; }

bool IsQuenWend(const TRecInfoObject& object) { return object.MappedKind() == rkQuenWend; }

std::u16string StartTimeText(const TRecInfoObject& object, const ByteReader& recording,
                             const DisplayOptions& options) {
    const TRecInfoAreas& areas = object.Areas();
    if (areas.TaviLayout) {
        const ByteReader preamble = Reader(object, areas.TaviPreamble);
        const std::uint32_t start = DateTimeRecordToSeconds(preamble.U16At(0), preamble.U8At(2), preamble.U8At(3),
                                                            preamble.U8At(4));
        return HeaderTimeFieldText(start, options.DateFormat);
    }
    if (!areas.ClassicLayout) return HeaderTimeFieldText(PackedTimeToSeconds(recording.U32At(0)), options.DateFormat);
    // Lumo headers keep no start time: the recording file's date stands in.
    return LastWriteTimeText(object.HeaderFileName(), options);
}

}  // namespace

std::u16string LastWriteTimeText(const std::string& path, const DisplayOptions& options) {
    std::error_code error;
    const auto times = platform::GetFileTimes(path, error);
    if (!times || !times->Write) return {};
    return FileTimeFieldText(*times->Write, options.DateFormat);
}

FieldGroup FillRecordingGroup(const TRecInfoObject& object, const DisplayOptions& options) {
    FieldGroup group = ClearedGroup(kRecordingGroup);
    const TRecInfoAreas& areas = object.Areas();
    if (areas.IsEmpty()) return group;
    const ByteReader header = Reader(object, areas.HeaderArea);
    const ByteReader recording = Reader(object, areas.RecordingArea);
    const ByteReader flags = Reader(object, areas.FileFlagsArea);
    const bool quenWend = IsQuenWend(object);

    SetText(group, "HeaderVersion", HexText(header.U16At(4), 4));
    if (!quenWend) {
        SetText(group, "FileServiceType", ServiceTypeText(recording.U16At(4)));
        SetText(group, "FileServiceNr", DecimalText(recording.U16At(2)));
    }
    SetText(group, "FileStartTime", StartTimeText(object, recording, options));
    SetText(group, "FileDuration",
            DurationText(quenWend ? PackedDurationSeconds(recording.U32At(4)) : recording.U16At(0) * 60u));
    const std::uint8_t flags0 = flags.U8At(0), flags1 = flags.U8At(1);
    SetText(group, "CryptFlag", ScramblingText(flags0 & 0x07));
    if (quenWend) {
        SetText(group, "ExpirationTime", ExpiryTimeFieldText(PackedTimeToSeconds(flags.U32At(4)), options.DateFormat));
        SetText(group, "CIPlusMagic", HexText(flags.U16At(8), 4));
        SetText(group, "CIPlusFlagsReserved", HexText(flags.U16At(10) & 0xFFFE, 4));
    }
    SetCheck(group, "CIPlus", quenWend && Bit(flags.U16At(10), 0));
    SetCheck(group, "FileLocked", Bit(flags0, 3));
    SetCheck(group, "FilePermanent", Bit(flags1, 5));
    SetCheck(group, "FileTimeShift", Bit(flags1, 6));
    SetCheck(group, "FileCopy", Bit(flags1, 7));
    SetCheck(group, "FileRebuildNAV", Bit(header.U8At(7), 0));
    if (areas.TaviLayout) SetText(group, "FileParts", DecimalText(Reader(object, areas.TaviPreamble).U16At(7)));
    SetText(group, "HeaderReserved", ReservedBytesText(object.Area(areas.HeaderArea).subspan(6, 2)));
    SetText(group, "FileFlagsReserved", FileFlagsReservedText(flags0, flags1));
    SetText(group, "CryptReserved", ReservedBytesText(object.Area(areas.FileFlagsArea).subspan(2, 2)));
    return group;
}

FieldGroup FillServiceNumbers(const TRecInfoObject& object) {
    FieldGroup group = ClearedGroup(kServiceGroup);
    const TRecInfoAreas& areas = object.Areas();
    if (areas.ServiceArea.IsNull()) return group;
    const ByteReader service = Reader(object, areas.ServiceArea);
    const std::uint16_t transponder = service.U16At(2);
    const std::uint16_t audio = service.U16At(12);

    SetText(group, "ServiceType", ServiceTypeText(service.U8At(1)));
    SetText(group, "ServiceSatIndex",
            areas.TransponderKind == tkSat ? SatelliteText(service.U8At(0)) : DecimalText(service.U8At(0)));
    SetText(group, "ServiceTPIndex", DecimalText(transponder & 0x03FF));
    SetText(group, "ServiceID", DecimalText(service.U16At(4)));
    SetText(group, "PMTPID", DecimalText(service.U16At(6)));
    SetText(group, "PCRPID", DecimalText(service.U16At(8)));
    SetText(group, "VideoPID", DecimalText(service.U16At(10)));
    SetText(group, "AudioPID", DecimalText(audio & 0x1FFF));
    SetText(group, "AudioType", AudioTypeText(audio >> 13 & 0x03));
    if (IsQuenWend(object)) {
        const ByteReader name = Reader(object, areas.ServiceNameArea);
        SetText(group, "VideoStreamType", StreamTypeText(name.U8At(24)));
        SetText(group, "AudioStreamType", StreamTypeText(name.U8At(25)));
    }
    SetCheck(group, "AudioAutoSelect", Bit(audio, 15));
    SetCheck(group, "ServiceTuner1", Bit(transponder, 10));
    SetCheck(group, "ServiceTuner2", Bit(transponder, 11));
    SetCheck(group, "ServiceSkip", Bit(transponder, 12));
    SetCheck(group, "ServiceLock", Bit(transponder, 13));
    SetCheck(group, "ServiceCAS", Bit(transponder, 14));
    SetCheck(group, "ServiceDel", Bit(transponder, 15));
    if (Reader(object, areas.HeaderArea).U16At(4) == kLumoVersionB && areas.ServiceNameArea.Length >= 28)
        SetText(group, "ServiceReserved", ReservedBytesText(object.Area(areas.ServiceNameArea).subspan(24, 4)));
    return group;
}

FieldGroup FillSatGroup(const TRecInfoObject& object) {
    FieldGroup group = ClearedGroup(kSatGroup);
    if (object.Areas().TransponderKind != tkSat) return group;
    const ByteReader sat = Reader(object, object.Areas().TransponderArea);
    const std::uint32_t word = sat.U32At(0);
    const std::uint32_t system = word >> 12 & 0x01, type = word >> 13 & 0x03;
    SetText(group, "SatMode", SatModeText(word >> 9 & 0x07));
    SetText(group, "SatIndex", SatelliteText(word & 0xFF));
    SetText(group, "SatFrequency", MegahertzText(sat.U32At(4)));
    SetText(group, "SatPolarization", PolarisationText(word >> 8 & 0x01));
    SetText(group, "SatSymbolRate", SymbolRateText(sat.U16At(8)));
    SetText(group, "SatModSystem", ModSystemText(system));
    SetText(group, "SatModType", ModTypeText(type, system));
    SetText(group, "SatFEC", FecText(word >> 15 & 0x0F, system, type));
    SetCheck(group, "SatPilot", Bit(word, 19));
    SetText(group, "SatOriginalNetworkID", DecimalText(sat.U16At(14)));
    SetText(group, "SatTSID", DecimalText(sat.U16At(10)));
    SetCheck(group, "SatClockSync", Bit(sat.U16At(12), 0));
    SetText(group, "SatReserved1", HexText(word & 0xFFF00000, 8));
    SetText(group, "SatReserved2", HexText(sat.U16At(12) & 0xFFFE, 4));
    return group;
}

FieldGroup FillCableGroup(const TRecInfoObject& object, const DisplayOptions& options) {
    FieldGroup group = ClearedGroup(kCableGroup);
    if (object.Areas().TransponderKind != tkCable) return group;
    const ByteReader cable = Reader(object, object.Areas().TransponderArea);
    // Quen/Wend and Tavi keep the kHz in the upper 24 bits beside a reserved
    // low byte (that is how their records are recognised); Lumo's reserved
    // byte is the top one, which the whole value keeps.
    const std::uint32_t raw = cable.U32At(0);
    const std::uint32_t kHz = object.Areas().TaviLayout ? raw >> 8 : CableFrequencyValue(raw, IsQuenWend(object), options.Sink);
    SetText(group, "CableFrequency", KilohertzText(kHz));
    SetText(group, "CableSymbolRate", SymbolRateText(cable.U16At(4)));
    SetText(group, "CableModulation", CableModulationText(cable.U8At(10)));
    SetText(group, "CableOriginalNetworkID", DecimalText(cable.U16At(8)));
    SetText(group, "CableTSID", DecimalText(cable.U16At(6)));
    SetText(group, "CableReserved1", HexText(cable.U8At(11), 2));
    return group;
}

FieldGroup FillTerGroup(const TRecInfoObject& object) {
    FieldGroup group = ClearedGroup(kTerGroup);
    const TRecInfoAreas& areas = object.Areas();
    if (areas.TransponderKind != tkTer && areas.TransponderKind != tkTerExt) return group;
    const ByteReader ter = Reader(object, areas.TransponderArea);
    const std::uint16_t channel = ter.U16At(0);
    const bool australian =
        platform::EqualsIgnoringCase(RecordingExtension(object.RecordingFileName(), false), ".mpg") || channel >= 0x1000;
    SetText(group, "TerChannelNumber", ChannelNumberText(channel, australian));
    SetCheck(group, "TerAustralian", australian);
    SetText(group, "TerFrequency", KilohertzText(ter.U32At(4)));
    SetText(group, "TerBandwidth", MegahertzText(ter.U8At(2)));
    SetText(group, "TerLPHPStream", StreamPriorityText(ter.U8At(10)));
    SetText(group, "TerOriginalNetworkID", DecimalText(ter.U16At(12)));
    SetText(group, "TerTSID", DecimalText(ter.U16At(8)));
    SetText(group, "TerReserved1", HexText(ter.U8At(3), 2));
    SetText(group, "TerReserved2", HexText(ter.U8At(11), 2));
    // The extended record's reserved bytes run on behind the 16-byte record
    // in the layouts that give it only 16 bytes.
    const std::uint32_t reservedLength = areas.TransponderKind == tkTerExt ? 10 : 2;
    const auto buffer = object.Buffer();
    const std::size_t from = std::min<std::size_t>(areas.TransponderArea.Offset + 14, buffer.size());
    SetText(group, "TerReserved3", ReservedBytesText(buffer.subspan(from, std::min<std::size_t>(reservedLength, buffer.size() - from))));
    return group;
}

FieldGroup FillBookmarkGroup(const TRecInfoObject& object) {
    FieldGroup group = ClearedGroup(kBookmarkGroup);
    const TRecInfoAreas& areas = object.Areas();
    if (areas.BookmarkArea.IsNull()) return group;
    const ByteReader bookmarks = Reader(object, areas.BookmarkArea);
    std::size_t first = 0, slots = 0;
    if (areas.ClassicLayout) {
        const bool b = areas.TaviLayout || Reader(object, areas.HeaderArea).U16At(4) == kLumoVersionB;
        slots = b ? 48 : 64;
        if (areas.TailArea) SetText(group, "Resume", DecimalText(Reader(object, areas.TailArea).U32At(0)));
    } else {
        first = 1;
        slots = 177;
        SetText(group, "NrBookmarks", DecimalText(bookmarks.U32At(0)));
        SetText(group, "Resume", DecimalText(bookmarks.U32At(712)));
    }
    std::size_t used = 0;
    for (std::size_t i = 0; i < slots; ++i)
        if (bookmarks.U32At(4 * (first + i)) != 0) used = i + 1;
    std::u16string positions;
    for (std::size_t i = 0; i < used; ++i) positions += DecimalText(bookmarks.U32At(4 * (first + i))) + u"\r\n";
    SetText(group, "BookmarkPosition", positions);
    return group;
}

namespace {

constexpr std::uint32_t kPreviewRecordSize = 8 + PreviewImage::kWidth * PreviewImage::kHeight * 4;

}  // namespace

FieldGroup FillPreviewInfoGroup(std::span<const std::uint8_t> previewArea) {
    FieldGroup group = ClearedGroup(kPreviewInfoGroup);
    if (previewArea.empty()) return group;
    const ByteReader previews(previewArea, Endian::Little);
    SetText(group, "NrOfImages", DecimalText(previews.U16At(0)));
    SetText(group, "PreviewMagic", HexText(previews.U16At(2), 4));
    static constexpr std::string_view reserved[] = {"i_unknown2", "i_unknown4", "i_unknown6", "i_unknown8"};
    static constexpr std::string_view position[] = {"i_unknown3", "i_unknown5", "i_unknown7", "i_unknown9"};
    for (std::uint32_t n = 0; n < 4; ++n) {
        const std::uint32_t record = 4 + n * kPreviewRecordSize;
        SetText(group, reserved[n], HexText(previews.U32At(record), 8));
        SetText(group, position[n], HexText(previews.U32At(record + 4), 8));
    }
    return group;
}

std::vector<PreviewImage> PreviewImages(std::span<const std::uint8_t> previewArea) {
    std::vector<PreviewImage> images;
    if (previewArea.empty()) return images;
    const ByteReader previews(previewArea, Endian::Little);
    const std::uint32_t count = std::min<std::uint32_t>(previews.U16At(0), 4);
    for (std::uint32_t n = 0; n < count; ++n) {
        const std::uint32_t record = 4 + n * kPreviewRecordSize;
        PreviewImage image;
        image.Position = previews.U32At(record + 4);
        image.Pixels.resize(PreviewImage::kWidth * PreviewImage::kHeight);
        for (std::size_t i = 0; i < image.Pixels.size(); ++i)
            image.Pixels[i] = previews.U32At(record + 8 + 4 * i) & 0x00FFFFFF;
        images.push_back(std::move(image));
    }
    return images;
}

std::vector<PreviewImage> PreviewImages(const TRecInfoObject& object, std::error_code* error) {
    std::error_code readError;
    std::vector<PreviewImage> images = PreviewImages(object.ReadPreviewArea(readError));
    if (error) *error = readError;
    return images;
}

}  // namespace vudodu::display
