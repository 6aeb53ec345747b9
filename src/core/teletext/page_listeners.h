#pragma once
// Several listeners of the page assembly at once: the viewer follows the
// completed pages, the row monitor the stored rows. Each is told in the
// order it was added. Listeners are added and removed between scans, never
// while a scan runs.

#include <vector>

#include "teletext/page_assembly.h"

namespace vudodu::teletext {

class PageListeners : public PageListener {
public:
    // A listener is told once however often it is added.
    void Add(PageListener* listener);
    void Remove(PageListener* listener);

    void PageCompleted(PageId page, ControlWord control) override;
    void RowStored(unsigned magazine, PageId page, unsigned row, const PacketRecord& record) override;
    void PidChanged(int pid) override;

private:
    std::vector<PageListener*> listeners_;
};

}  // namespace vudodu::teletext
