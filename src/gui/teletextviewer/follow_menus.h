#pragma once
// The context menus of the viewer's "U&ntertitel", "Schlagz&." and "Te&xt"
// buttons. Each shows the choices of follow_choices.h at a point of the
// screen, applies the one the user takes and tells the caller what to do
// next; the caller keeps the state:
//
//   if (auto outcome = ExecFollowMenu(store, FollowKind::Subtitle,
//           {followed.Automatic, followed.AllPages, followed.Page}, pos, this)) ...

#include <QPoint>

#include <optional>
#include <vector>

#include "teletext/follow_choices.h"

class QMenu;
class QWidget;

namespace vudodu::gui {

// A menu of the entries: radio items in one exclusive group, a toggle
// entry checkable on its own, the placeholder disabled. Each action carries its index into entries as data.
QMenu* BuildChoiceMenu(const std::vector<teletext::ChoiceEntry>& entries, QWidget* parent);

// Shows the entries at globalPos until the user takes one or closes the
// menu; the index of the taken entry.
std::optional<std::size_t> ExecChoiceMenu(const std::vector<teletext::ChoiceEntry>& entries, const QPoint& globalPos,
                                          QWidget* parent);

// What the viewer does after a choice in the subtitle or newsflash menu:
// the forced-refresh word becomes ForcedRefresh and Page (when there is one)
// is shown. After "Untertitel &speichern…" the choice is as it was and the
// viewer saves the subtitles instead (subtitle_save_action.h).
struct FollowMenuOutcome {
    bool SaveSubtitles = false;
    std::uint16_t ForcedRefresh = 0;
    std::optional<teletext::PageId> Page;
};

// The subtitle or newsflash menu over the store (read under its lock); the
// choice changes only when the user takes an entry. Nothing when the menu
// was closed.
std::optional<FollowMenuOutcome> ExecFollowMenu(const teletext::PageStore& store, teletext::FollowKind kind,
                                                const teletext::FollowChoice& choice, const QPoint& globalPos,
                                                QWidget* parent);

// The PID menu; true when the user took an entry (the choice is in pids).
bool ExecPidMenu(teletext::TeletextPidSelection& pids, const QPoint& globalPos, QWidget* parent);

}  // namespace vudodu::gui
