#include "dvb/text_context.h"

#include <utility>

namespace vudodu::dvb {
namespace {

constexpr std::uint8_t kKsx1001Selector = 0x12;
constexpr std::uint8_t kGb2312Selector = 0x13;

}  // namespace

TextContext::TextContext(TextTableFiles files, MessageSink sink)
    : files_(std::move(files)), sink_(std::move(sink)), freesatSource_(files_.freesatFolder) {}

void TextContext::SetFiles(TextTableFiles files) {
    if (files.ksx1001 != files_.ksx1001) ksx1001_.Forget();
    if (files.gb2312 != files_.gb2312) gb2312_.Forget();
    if (files.big5 != files_.big5) big5_.Forget();
    files_ = std::move(files);
}

void TextContext::EucSlot::Forget() {
    table.Map.assign(kDbcsMapSize, 0);
    table.Loaded = table.Loading = false;
    mapping = EucMapping::AsciiOnly();
}

void TextContext::Big5Slot::Forget() {
    table.Map.assign(kBig5MapSize, 0);
    table.Loaded = table.Loading = false;
    subset = Big5Subset::AsciiOnly();
}

TextContext::EucSlot* TextContext::SlotOf(std::uint8_t textChar) {
    if (textChar == kKsx1001Selector) return &ksx1001_;
    if (textChar == kGb2312Selector) return &gb2312_;
    return nullptr;
}

const std::string& TextContext::FileOf(std::uint8_t textChar) const {
    return textChar == kKsx1001Selector ? files_.ksx1001 : files_.gb2312;
}

const EucMapping& TextContext::Euc(const TEncodingInformation& encoding) {
    EucSlot* slot = SlotOf(encoding.TextChar);
    if (!slot) return EucMapping::AsciiOnly();
    if (!slot->table.Loaded && !slot->table.Loading) {
        LoadDBCSMap(slot->table, FileOf(encoding.TextChar), sink_);
        if (slot->table.Loaded) slot->mapping = EucMapping(slot->table.Map);
    }
    return slot->table.Loaded ? slot->mapping : EucMapping::AsciiOnly();
}

const Big5Subset& TextContext::Big5() {
    if (!big5_.table.Loaded && !big5_.table.Loading) {
        LoadBig5Map(big5_.table, files_.big5, sink_);
        if (big5_.table.Loaded) big5_.subset = Big5Subset(big5_.table.Map);
    }
    return big5_.table.Loaded ? big5_.subset : Big5Subset::AsciiOnly();
}

HuffmanTable* TextContext::FreesatSlot(int number) {
    return number == 1 || number == 2 ? &freesat_[static_cast<std::size_t>(number - 1)] : nullptr;
}

const HuffmanTable* TextContext::Freesat(int number) {
    HuffmanTable* table = FreesatSlot(number);
    if (!table) return nullptr;
    FollowFreesatFolder();
    LoadHuffmanTable(*table, HuffmanTableFileName(files_.freesatFolder, number), sink_);
    return table->Loaded ? table : nullptr;
}

void TextContext::SetEucMap(std::uint8_t textChar, const TExtDBCSCodeTable& table) {
    if (EucSlot* slot = SlotOf(textChar)) {
        slot->table = table;
        slot->table.Loaded = true;
        slot->table.Loading = false;
        slot->mapping = EucMapping(slot->table.Map);
    }
}

void TextContext::SetBig5Map(const TExtUCS2Subset& table) {
    big5_.table = table;
    big5_.table.Loaded = true;
    big5_.table.Loading = false;
    big5_.subset = Big5Subset(big5_.table.Map);
}

void TextContext::FollowFreesatFolder() {
    if (freesatSource_ == files_.freesatFolder) return;
    for (HuffmanTable& table : freesat_) table.Clear();
    freesatSource_ = files_.freesatFolder;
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
