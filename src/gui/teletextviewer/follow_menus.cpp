#include "teletextviewer/follow_menus.h"

#include <QActionGroup>
#include <QMenu>

#include "qt/qt_text.h"

namespace vudodu::gui {

QMenu* BuildChoiceMenu(const std::vector<teletext::ChoiceEntry>& entries, QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("ChoiceMenu"));
    auto* group = new QActionGroup(menu);
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const teletext::ChoiceEntry& entry = entries[index];
        const bool command = entry.Action == teletext::ChoiceEntry::Kind::SaveSubtitles;
        if (command) menu->addSeparator();
        QAction* action = menu->addAction(FromUtf16(entry.Caption));
        action->setData(static_cast<qulonglong>(index));
        action->setEnabled(entry.Enabled());
        if (!entry.Enabled() || command) continue;
        action->setCheckable(true);
        if (!entry.Toggle) group->addAction(action);
        action->setChecked(entry.Checked);
    }
    return menu;
}

std::optional<std::size_t> ExecChoiceMenu(const std::vector<teletext::ChoiceEntry>& entries, const QPoint& globalPos,
                                          QWidget* parent) {
    QMenu* menu = BuildChoiceMenu(entries, parent);
    const QAction* taken = menu->exec(globalPos);
    std::optional<std::size_t> index;
    if (taken) index = static_cast<std::size_t>(taken->data().toULongLong());
    delete menu;
    return index;
}

std::optional<FollowMenuOutcome> ExecFollowMenu(const teletext::PageStore& store, teletext::FollowKind kind,
                                                const teletext::FollowChoice& choice, const QPoint& globalPos,
                                                QWidget* parent) {
    const std::vector<teletext::ChoiceEntry> entries = teletext::FollowMenuEntries(store, kind, choice);
    const std::optional<std::size_t> taken = ExecChoiceMenu(entries, globalPos, parent);
    if (!taken) return std::nullopt;
    FollowMenuOutcome outcome;
    if (entries[*taken].Action == teletext::ChoiceEntry::Kind::SaveSubtitles) {
        outcome.SaveSubtitles = true;
        return outcome;
    }
    outcome.Page = teletext::ChooseFollowEntry(store, kind, choice, entries[*taken]);
    outcome.ForcedRefresh = teletext::ForcedRefreshOf(kind);
    return outcome;
}

bool ExecPidMenu(teletext::TeletextPidSelection& pids, const QPoint& globalPos, QWidget* parent) {
    const std::vector<teletext::ChoiceEntry> entries = teletext::PidMenuEntries(pids);
    const std::optional<std::size_t> taken = ExecChoiceMenu(entries, globalPos, parent);
    if (!taken) return false;
    teletext::ChoosePidEntry(pids, entries[*taken]);
    return true;
}

}  // namespace vudodu::gui
