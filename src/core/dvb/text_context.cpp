#include "dvb/text_context.h"

#include <algorithm>
#include <utility>

#include "base/utf.h"

namespace vudodu::dvb {
namespace {

constexpr std::uint8_t kKsx1001Selector = 0x12;
constexpr std::uint8_t kGb2312Selector = 0x13;

// Why a table is not there, in one line.
std::u16string ProblemText(std::u16string_view table, const std::string& fileName, bool mappingFile, bool said) {
    const std::u16string what = mappingFile ? u"Die Mapping-Datei für " + std::u16string(table) : std::u16string(table);
    if (mappingFile && fileName.empty()) return u"Für " + std::u16string(table) + u" ist keine Mapping-Datei eingestellt.";
    if (!said) return what + u" fehlt: " + Utf8ToUtf16(fileName);
    return what + u" konnte nicht geladen werden: " + Utf8ToUtf16(fileName);
}

}  // namespace

TextContext::TextContext(TextTableFiles files, MessageSink sink)
    : files_(std::move(files)), sink_(std::move(sink)), freesatSource_(files_.FreesatFolder) {}

void TextContext::SetFiles(TextTableFiles files) {
    if (files.Ksx1001 != files_.Ksx1001) ksx1001_.Forget();
    if (files.Gb2312 != files_.Gb2312) gb2312_.Forget();
    if (files.Big5 != files_.Big5) big5_.Forget();
    files_ = std::move(files);
}

void TextContext::EucSlot::Forget() {
    Table.Map.assign(kDbcsMapSize, 0);
    Table.Loaded = Table.Loading = false;
    Mapping = EucMapping::AsciiOnly();
    Problem.clear();
}

void TextContext::Big5Slot::Forget() {
    Table.Map.assign(kBig5MapSize, 0);
    Table.Loaded = Table.Loading = false;
    Subset = Big5Subset::AsciiOnly();
    Problem.clear();
}

template <typename Load>
void TextContext::LoadTable(const Load& load, const bool& failed, std::u16string& problem, std::u16string_view table,
                            const std::string& fileName, bool mappingFile) {
    bool said = false;
    load([this, &said](const Message& message) {
        said = true;
        if (sink_) sink_(message);
    });
    if (!failed) return;
    problem = ProblemText(table, fileName, mappingFile, said);
    if (!said && reportUnavailable_) Report(sink_, MessageLevel::Warning, problem);
}

void TextContext::Unavailable(const std::u16string& problem) {
    if (problem.empty() || std::find(unavailable_.begin(), unavailable_.end(), problem) != unavailable_.end()) return;
    unavailable_.push_back(problem);
}

std::vector<std::u16string> TextContext::TakeUnavailableTables() { return std::exchange(unavailable_, {}); }

TextContext::EucSlot* TextContext::SlotOf(std::uint8_t textChar) {
    if (textChar == kKsx1001Selector) return &ksx1001_;
    if (textChar == kGb2312Selector) return &gb2312_;
    return nullptr;
}

const std::string& TextContext::FileOf(std::uint8_t textChar) const {
    return textChar == kKsx1001Selector ? files_.Ksx1001 : files_.Gb2312;
}

const EucMapping& TextContext::Euc(const TEncodingInformation& encoding) {
    EucSlot* slot = SlotOf(encoding.TextChar);
    if (!slot) return EucMapping::AsciiOnly();
    if (!slot->Table.Loaded && !slot->Table.Loading) {
        const std::string& file = FileOf(encoding.TextChar);
        LoadTable([&](const MessageSink& sink) { LoadDBCSMap(slot->Table, file, sink); }, slot->Table.Loading,
                  slot->Problem, encoding.TextChar == kKsx1001Selector ? u"KS X 1001" : u"GB 2312", file, true);
        if (slot->Table.Loaded) slot->Mapping = EucMapping(slot->Table.Map);
    }
    if (slot->Table.Loaded) return slot->Mapping;
    Unavailable(slot->Problem);
    return EucMapping::AsciiOnly();
}

const Big5Subset& TextContext::Big5() {
    if (!big5_.Table.Loaded && !big5_.Table.Loading) {
        LoadTable([this](const MessageSink& sink) { LoadBig5Map(big5_.Table, files_.Big5, sink); }, big5_.Table.Loading,
                  big5_.Problem, u"Big5", files_.Big5, true);
        if (big5_.Table.Loaded) big5_.Subset = Big5Subset(big5_.Table.Map);
    }
    if (big5_.Table.Loaded) return big5_.Subset;
    Unavailable(big5_.Problem);
    return Big5Subset::AsciiOnly();
}

HuffmanTable* TextContext::FreesatSlot(int number) {
    return number == 1 || number == 2 ? &freesat_[static_cast<std::size_t>(number - 1)] : nullptr;
}

const HuffmanTable* TextContext::Freesat(int number) {
    HuffmanTable* table = FreesatSlot(number);
    if (!table) return nullptr;
    FollowFreesatFolder();
    std::u16string& problem = freesatProblems_[static_cast<std::size_t>(number - 1)];
    if (!table->Loaded && !table->Loading) {
        const std::string file = HuffmanTableFileName(files_.FreesatFolder, number);
        LoadTable([&](const MessageSink& sink) { LoadHuffmanTable(*table, file, sink); }, table->Loading, problem,
                  u"Die BBC-Kodierung " + Utf8ToUtf16(std::to_string(number)), file, false);
    }
    if (table->Loaded) return table;
    Unavailable(problem);
    return nullptr;
}

void TextContext::SetEucMap(std::uint8_t textChar, const TExtDBCSCodeTable& table) {
    if (EucSlot* slot = SlotOf(textChar)) {
        slot->Table = table;
        slot->Table.Loaded = true;
        slot->Table.Loading = false;
        slot->Mapping = EucMapping(slot->Table.Map);
        slot->Problem.clear();
    }
}

void TextContext::SetBig5Map(const TExtUCS2Subset& table) {
    big5_.Table = table;
    big5_.Table.Loaded = true;
    big5_.Table.Loading = false;
    big5_.Subset = Big5Subset(big5_.Table.Map);
    big5_.Problem.clear();
}

void TextContext::FollowFreesatFolder() {
    if (freesatSource_ == files_.FreesatFolder) return;
    for (HuffmanTable& table : freesat_) table.Clear();
    for (std::u16string& problem : freesatProblems_) problem.clear();
    freesatSource_ = files_.FreesatFolder;
}

void TextContext::SetFreesatTable(int number, HuffmanTable table) {
    FollowFreesatFolder();
    if (HuffmanTable* slot = FreesatSlot(number)) {
        *slot = std::move(table);
        slot->Loaded = true;
        slot->Loading = false;
        freesatProblems_[static_cast<std::size_t>(number - 1)].clear();
    }
}

std::vector<int> TextContext::ReloadFreesatTables(const std::string& folder) {
    return ReloadFreesatTables(folder, sink_);
}

std::vector<int> TextContext::ReloadFreesatTables(const std::string& folder, const MessageSink& sink) {
    std::vector<int> failed;
    freesatSource_ = folder;
    for (std::u16string& problem : freesatProblems_) problem.clear();
    for (int number : {1, 2}) {
        HuffmanTable& table = *FreesatSlot(number);
        table.Clear();
        LoadHuffmanTable(table, HuffmanTableFileName(folder, number), sink);
        if (table.Loading) failed.push_back(number);
    }
    return failed;
}

}  // namespace vudodu::dvb
