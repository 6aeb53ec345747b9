#include "teletext/page_assembly.h"

namespace vudodu::teletext {
namespace {

bool IsMagazine(unsigned magazine) { return magazine >= 1 && magazine <= 8; }

}  // namespace

void PageAssembler::Reset() {
    slots_ = {};
    serialMagazine_ = 0;
}

void PageAssembler::Complete(MagazineSlot& slot) {
    slot.Active = false;
    if (listener_) listener_->PageCompleted(slot.Page, slot.Control);
}

void PageAssembler::AssemblePacket(unsigned magazine, const PageHeader& header, TeletextField field) {
    if (!IsMagazine(magazine)) return;
    const bool serial = header.Control.MagazineSerial();
    MagazineSlot& slot = slots_[serial ? kSerialSlot : magazine];
    if (slot.Active) Complete(slot);
    if (serial && slots_[magazine].Active) Complete(slots_[magazine]);

    store_.StoreHeader(header.Id, header.Control, field);
    slot = {header.Id, header.Control, true};
    if (serial) {
        serialMagazine_ = magazine;
    } else if (serialMagazine_ == magazine) {
        // A parallel header takes its magazine's rows back from the serial
        // slot; otherwise one corrupted C11 would send them to a stale page
        // for the rest of the scan.
        serialMagazine_ = 0;
    }
    ReportRow(magazine, header.Id, 0);
}

void PageAssembler::ReportRow(unsigned magazine, PageId page, unsigned row) {
    if (!listener_ || !rowMonitor_) return;
    if (const PacketRecord* record = store_.Find(PacketKey::For(page, row))) listener_->RowStored(magazine, page, row, *record);
}

}  // namespace vudodu::teletext
