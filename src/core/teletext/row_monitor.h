#pragma once
// The row monitor: every row of the decoded teletext PID as one line while
// it arrives, "NN: " followed by the row text; a header starts with a line
// of hyphens (except the very first line) and shows the page and subcode in
// its first eight cells. Rows are composed with the page context of their
// magazine, set up again with every header.

#include <array>
#include <functional>
#include <string>

#include "teletext/page_assembly.h"
#include "teletext/page_context.h"

namespace vudodu::teletext {

class RowMonitor : public PageListener {
public:
    using LineSink = std::function<void(const std::u16string& line)>;

    // store and options must outlive the monitor.
    RowMonitor(const PageStore& store, const TeletextOptions& options, LineSink sink);

    // The start of a scan: the next line is the first again, every magazine
    // context is set up afresh.
    void Reset();

    void RowStored(unsigned magazine, PageId page, unsigned row, const PacketRecord& record) override;

private:
    void Emit(const std::u16string& line);

    const PageStore& store_;
    const TeletextOptions& options_;
    LineSink sink_;
    std::array<PageContext, 9> contexts_{};
    std::array<bool, 9> contextReady_{};
    bool anyLine_ = false;
};

}  // namespace vudodu::teletext
