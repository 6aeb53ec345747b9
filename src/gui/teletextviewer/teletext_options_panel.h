#pragma once
// The option bar of the teletext viewer: the character set choices and the
// switches that change how every page is composed or written as text. It
// shows the stored settings and writes the user's changes back into them;
// the viewer then recomposes the page on show.

#include <QWidget>

#include "teletext/teletext_options.h"

class QCheckBox;
class QComboBox;

namespace vudodu::gui {

class TeletextOptionsPanel : public QWidget {
    Q_OBJECT

public:
    explicit TeletextOptionsPanel(QWidget* parent = nullptr);

    // A list entry of the stored Code; -1 the first entry, a Code that no
    // entry has none.
    void ShowSettings(const teletext::TeletextSettings& settings);
    // The choices on show into settings; a list without a choice keeps the
    // stored Code.
    void TakeSettings(teletext::TeletextSettings& settings) const;

Q_SIGNALS:
    // The user changed a choice.
    void OptionsEdited();

private:
    QComboBox* List(const char* name, const QString& hint);
    QCheckBox* Box(const char* name, const QString& caption, const QString& hint = {});

    QComboBox* encodingMode_ = nullptr;
    QComboBox* defaultGroup_ = nullptr;
    QComboBox* defaultG0G2_ = nullptr;
    QComboBox* secondG0_ = nullptr;
    QCheckBox* persian_ = nullptr;
    QCheckBox* joinTail_ = nullptr;
    QCheckBox* noBreakSpace_ = nullptr;
    QCheckBox* allowBoxing_ = nullptr;
    QCheckBox* layout_ = nullptr;
};

}  // namespace vudodu::gui
