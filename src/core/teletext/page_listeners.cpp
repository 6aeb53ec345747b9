/*
 * Forwards each page assembly event to the added listeners in order, holding plain pointers that
 * it does not own.
 */
#include "teletext/page_listeners.h"

#include <algorithm>

namespace vudodu::teletext {

void PageListeners::Add(PageListener* listener) {
    // Null pointers and pointers already present are not added.
    if (listener && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

// Removing a listener that is not present changes nothing.
void PageListeners::Remove(PageListener* listener) { std::erase(listeners_, listener); }

void PageListeners::PageCompleted(PageId page, ControlWord control) {
    for (PageListener* listener : listeners_) listener->PageCompleted(page, control);
}

void PageListeners::RowStored(unsigned magazine, PageId page, unsigned row, const PacketRecord& record) {
    for (PageListener* listener : listeners_) listener->RowStored(magazine, page, row, record);
}

void PageListeners::PidChanged(int pid) {
    for (PageListener* listener : listeners_) listener->PidChanged(pid);
}

}  // namespace vudodu::teletext
