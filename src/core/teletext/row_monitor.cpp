/*
 * Turns each stored row into one sink line: RowStored sets up the magazine's context again on a
 * header or on that magazine's first row after Reset, composes the cells and hands "NN: " plus the
 * row text to Emit, which records that a line exists so every later header is preceded by a rule.
 */
#include "teletext/row_monitor.h"

#include <cstdio>

#include "teletext/page_composition.h"
#include "teletext/page_setup.h"
#include "teletext/row_composition.h"
#include "teletext/row_text.h"

namespace vudodu::teletext {
namespace {

constexpr char16_t kHeaderRule[] = u"-----------";

std::u16string RowLabel(unsigned row) {
    char label[8];
    // Precision 2 pads the number: row 7 gives "07: ".
    std::snprintf(label, sizeof label, "%.2u: ", row);
    return {label, label + std::char_traits<char>::length(label)};
}

}  // namespace

RowMonitor::RowMonitor(const PageStore& store, const TeletextOptions& options, LineSink sink)
    : store_(store), options_(options), sink_(std::move(sink)) {}

void RowMonitor::Reset() {
    contextReady_ = {};
    anyLine_ = false;
}

void RowMonitor::RowStored(unsigned magazine, PageId page, unsigned row, const PacketRecord& record) {
    if (magazine >= contexts_.size() || row > kLastTextRow) return;
    PageContext& context = contexts_[magazine];
    // A header starts a page, so it always sets the context up; other rows do so only when Reset
    // left the magazine without one.
    if (row == 0 || !contextReady_[magazine]) {
        SetUpPage(store_, page, options_, context);
        contextReady_[magazine] = true;
    }
    std::array<TeletextCell, kRowColumns> cells{};
    if (row == 0) {
        if (anyLine_) Emit(kHeaderRule);
        ComposeHeaderRow(context, page, record, cells);
    } else {
        ComposeRow(context, record.Bytes, cells);
    }
    Emit(RowLabel(row) + RowText(cells, options_.Word));
}

void RowMonitor::Emit(const std::u16string& line) {
    anyLine_ = true;
    sink_(line);
}

}  // namespace vudodu::teletext
