#include "dvb/text_context.h"

#include <utility>

namespace vudodu::dvb {
namespace {

constexpr std::uint8_t kKsx1001Selector = 0x12;
constexpr std::uint8_t kGb2312Selector = 0x13;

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
}

void TextContext::Big5Slot::Forget() {
    Table.Map.assign(kBig5MapSize, 0);
    Table.Loaded = Table.Loading = false;
    Subset = Big5Subset::AsciiOnly();
}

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
        LoadDBCSMap(slot->Table, FileOf(encoding.TextChar), sink_);
        if (slot->Table.Loaded) slot->Mapping = EucMapping(slot->Table.Map);
    }
    return slot->Table.Loaded ? slot->Mapping : EucMapping::AsciiOnly();
}

const Big5Subset& TextContext::Big5() {
    if (!big5_.Table.Loaded && !big5_.Table.Loading) {
        LoadBig5Map(big5_.Table, files_.Big5, sink_);
        if (big5_.Table.Loaded) big5_.Subset = Big5Subset(big5_.Table.Map);
    }
    return big5_.Table.Loaded ? big5_.Subset : Big5Subset::AsciiOnly();
}

HuffmanTable* TextContext::FreesatSlot(int number) {
    return number == 1 || number == 2 ? &freesat_[static_cast<std::size_t>(number - 1)] : nullptr;
}

const HuffmanTable* TextContext::Freesat(int number) {
    HuffmanTable* table = FreesatSlot(number);
    if (!table) return nullptr;
    FollowFreesatFolder();
    LoadHuffmanTable(*table, HuffmanTableFileName(files_.FreesatFolder, number), sink_);
    return table->Loaded ? table : nullptr;
}

void TextContext::SetEucMap(std::uint8_t textChar, const TExtDBCSCodeTable& table) {
    if (EucSlot* slot = SlotOf(textChar)) {
        slot->Table = table;
        slot->Table.Loaded = true;
        slot->Table.Loading = false;
        slot->Mapping = EucMapping(slot->Table.Map);
    }
}

void TextContext::SetBig5Map(const TExtUCS2Subset& table) {
    big5_.Table = table;
    big5_.Table.Loaded = true;
    big5_.Table.Loading = false;
    big5_.Subset = Big5Subset(big5_.Table.Map);
}

void TextContext::FollowFreesatFolder() {
    if (freesatSource_ == files_.FreesatFolder) return;
    for (HuffmanTable& table : freesat_) table.Clear();
    freesatSource_ = files_.FreesatFolder;
}

void TextContext::SetFreesatTable(int number, HuffmanTable table) {
    FollowFreesatFolder();
    if (HuffmanTable* slot = FreesatSlot(number)) {
        *slot = std::move(table);
        slot->Loaded = true;
        slot->Loading = false;
    }
}

std::vector<int> TextContext::ReloadFreesatTables(const std::string& folder) {
    return ReloadFreesatTables(folder, sink_);
}

std::vector<int> TextContext::ReloadFreesatTables(const std::string& folder, const MessageSink& sink) {
    std::vector<int> failed;
    freesatSource_ = folder;
    for (int number : {1, 2}) {
        HuffmanTable& table = *FreesatSlot(number);
        table.Clear();
        LoadHuffmanTable(table, HuffmanTableFileName(folder, number), sink);
        if (table.Loading) failed.push_back(number);
    }
    return failed;
}

}  // namespace vudodu::dvb
