#include "teletext/page_assembly.h"

namespace vudodu::teletext {
namespace {

constexpr unsigned kLastDisplayRow = 25;

bool IsMagazine(unsigned magazine) { return magazine >= 1 && magazine <= 8; }

}  // namespace

void PageAssembler::Reset() {
    slots_ = {};
    serialMagazine_ = 0;
}

void PageAssembler::Complete(MagazineSlot& slot) {
    slot.active = false;
    if (listener_) listener_->PageCompleted(slot.page, slot.control);
}

void PageAssembler::AssemblePacket(unsigned magazine, const PageHeader& header, TeletextField field) {
    if (!IsMagazine(magazine)) return;
    const bool serial = header.control.MagazineSerial();
    MagazineSlot& slot = slots_[serial ? kSerialSlot : magazine];
    if (slot.active) Complete(slot);
    if (serial && slots_[magazine].active) Complete(slots_[magazine]);

    store_.StoreHeader(header.id, header.control, field);
    slot = {header.id, header.control, true};
    if (serial) {
        serialMagazine_ = magazine;
    } else if (serialMagazine_ == magazine) {
        // A parallel header takes its magazine's rows back from the serial
        // slot; otherwise one corrupted C11 would send them to a stale page
        // for the rest of the scan.
        serialMagazine_ = 0;
    }
    ReportRow(magazine, header.id, 0);
}

void PageAssembler::AssemblePacket(unsigned magazine, unsigned packet, TeletextField field) {
    if (!IsMagazine(magazine)) return;
    MagazineSlot& slot = slots_[serialMagazine_ == magazine ? kSerialSlot : magazine];
    if (slot.page.page == 0) return;
    slot.active = true;
    store_.StorePacket(slot.page, packet, field);
    if (packet <= kLastDisplayRow) ReportRow(magazine, slot.page, packet);
}

void PageAssembler::ReportRow(unsigned magazine, PageId page, unsigned row) {
    if (!listener_ || !rowMonitor_) return;
    if (const PacketRecord* record = store_.Find(PacketKey::For(page, row))) listener_->RowStored(magazine, page, row, *record);
}

}  // namespace vudodu::teletext
