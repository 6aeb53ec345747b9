/*
 * Maps an Enigma event file by parsing it as one event loop in a table that lives across calls.
 */
#include "recinfo/enigma_layout.h"

#include "ts/event_table.h"
#include "ts/psi_handlers.h"

namespace vudodu::recinfo {

EnigmaEventFile::EnigmaEventFile() = default;
EnigmaEventFile::~EnigmaEventFile() = default;

bool EnigmaEventFile::Map(std::span<const std::uint8_t> header) {
    // Cleared first so a failed Map leaves CurrentEvent null.
    current_ = nullptr;
    if (!table_) table_ = std::make_unique<ts::TEventInformationTable>();
    table_->Text = {OverrideFlags, OverrideEncoding, OverrideContext};
    table_->ServiceFilter = 0;
    table_->RunningStatusFilter = 0;
    // Earlier events are dropped, so front() below is this file's first event.
    table_->Clear();
    if (table_->ParseEventLoop(header) != ts::SectionResult::Accepted || table_->Events().empty()) return false;
    current_ = &table_->Events().front();
    return true;
}

}  // namespace vudodu::recinfo
