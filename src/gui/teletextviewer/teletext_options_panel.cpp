/*
 * Builds the option bar of the teletext viewer as one row of four lists and five check boxes. Each
 * list entry carries a character set Code as item data. ShowSettings selects entries by that Code,
 * and TakeSettings reads the Code of the chosen entry back into the settings. Every choice the
 * user makes emits OptionsEdited. Setting controls in code does not emit it, so ShowSettings never
 * triggers a recompose by itself.
 */
#include "teletextviewer/teletext_options_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>

#include "qt/qt_text.h"
#include "teletext/character_sets.h"

namespace vudodu::gui {
namespace {

// Item data of a "none" entry, that is, an entry built from a null pointer in the list.
constexpr int kNoCode = -1;

// Each entry keeps the Code of its group or set; none stands for the
// first entry's "Automatisch" or "Kein zweiter G0-Zeichensatz".
template <typename T>
void Fill(QComboBox* list, std::span<const T* const> entries, const QString& none = {}) {
    // A null pointer adds the none caption with data -1. Every other pointer adds its Name, with
    // its Code as data.
    for (const T* entry : entries)
        list->addItem(entry ? FromUtf8(entry->Name) : none, entry ? int{entry->Code} : kNoCode);
}

void SelectCode(QComboBox* list, int code) {
    // -1 picks the first entry directly. For any other code, findData returns -1 when no entry
    // carries it, which leaves the list with no choice.
    list->setCurrentIndex(code == kNoCode ? 0 : list->findData(code));
}

int CodeOf(const QComboBox* list, int stored) {
    // With no choice (index -1) the stored value is kept, so a Code that no entry has survives a
    // ShowSettings/TakeSettings round trip. A "none" entry yields -1.
    return list->currentIndex() < 0 ? stored : list->currentData().toInt();
}

}  // namespace

TeletextOptionsPanel::TeletextOptionsPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TeletextOptionsPanel"));
    // The order of creation here does not matter: the row at the end of the constructor fixes the
    // order on screen.
    defaultGroup_ = List("DefaultEncodingGroupComboBox", QStringLiteral("Standard-Zeichensatzgruppe"));
    Fill(defaultGroup_, teletext::GroupList());
    defaultG0G2_ = List("DefaultG0G2EncodingComboBox",
                        QStringLiteral("Standard-G0/G2-Zeichensatz, überschreibt vorhandene Angaben im Teletext"));
    Fill(defaultG0G2_, teletext::DefaultG0G2List(), QStringLiteral("Automatisch"));
    secondG0_ = List("SecondG0EncodingComboBox", QStringLiteral("Zweiter G0-Zeichensatz"));
    Fill(secondG0_, teletext::SecondG0List(), QStringLiteral("Kein zweiter G0-Zeichensatz"));
    encodingMode_ = List("EncodingModeComboBox",
                         QStringLiteral("Gibt an, ob die Standard-Zeichensatzgruppe und der zweite G0-Zeichensatz nur "
                                        "Vorgabewerte sind oder auch vorhandene Angaben im Teletext überschreiben"));
    // Index 0 ("Vorgabe") stands for EncodingMode 0 and index 1 ("Immer") for 1. ShowSettings and
    // TakeSettings map the mode by these indices.
    encodingMode_->addItems({QStringLiteral("Vorgabe"), QStringLiteral("Immer")});

    persian_ = Box("PersianEncoding", QStringLiteral("Persisch"),
                   QStringLiteral("Arabische Ziffern und mehrdeutige Buchstaben persisch codieren"));
    joinTail_ = Box("JoinArabicTailFragment", QStringLiteral("\uFEB1 Zeichen"),
                    QStringLiteral("Isolierte und finale Präsentationsformen der vier arabischen Buchstaben der "
                                   "\u201ES\u012Bn\u201C-Familie (\uFEB1, \uFEB5, \uFEB9 und \uFEBD) als ein Zeichen codieren"));
    noBreakSpace_ = Box("NoBreakSpace", QStringLiteral("Geschützte &Leerzeichen"));
    allowBoxing_ = Box("AllowBoxing", QStringLiteral("UT ausstan&zen"));
    layout_ = Box("TeletextLayout", QStringLiteral("Referenzlayout"));

    // Zero margins, so the bar lines up with the widgets around it.
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    for (QWidget* control : std::initializer_list<QWidget*>{defaultGroup_, defaultG0G2_, secondG0_, encodingMode_,
                                                           persian_, joinTail_, noBreakSpace_, allowBoxing_, layout_})
        row->addWidget(control);
    row->addStretch(1);
}

QComboBox* TeletextOptionsPanel::List(const char* name, const QString& hint) {
    auto* list = new QComboBox(this);
    list->setObjectName(QLatin1String(name));
    list->setToolTip(hint);
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // activated is emitted only when the user chooses an entry, not on setCurrentIndex.
    connect(list, &QComboBox::activated, this, &TeletextOptionsPanel::OptionsEdited);
    return list;
}

QCheckBox* TeletextOptionsPanel::Box(const char* name, const QString& caption, const QString& hint) {
    auto* box = new QCheckBox(caption, this);
    box->setObjectName(QLatin1String(name));
    box->setToolTip(hint);
    // clicked is emitted by user clicks only, not by setChecked.
    connect(box, &QCheckBox::clicked, this, &TeletextOptionsPanel::OptionsEdited);
    return box;
}

void TeletextOptionsPanel::ShowSettings(const teletext::TeletextSettings& settings) {
    // Any stored mode other than 1 shows as "Vorgabe".
    encodingMode_->setCurrentIndex(settings.EncodingMode == 1 ? 1 : 0);
    SelectCode(defaultGroup_, settings.DefaultEncodingGroup);
    SelectCode(defaultG0G2_, settings.DefaultG0G2Encoding);
    SelectCode(secondG0_, settings.SecondG0Encoding);
    persian_->setChecked(settings.PersianEncoding);
    joinTail_->setChecked(settings.JoinArabicTailFragment);
    noBreakSpace_->setChecked(settings.NoBreakSpace);
    allowBoxing_->setChecked(settings.AllowBoxing);
    layout_->setChecked(settings.TeletextLayout);
}

void TeletextOptionsPanel::TakeSettings(teletext::TeletextSettings& settings) const {
    // Only index 1 stores mode 1, so no choice (-1) stores 0.
    settings.EncodingMode = encodingMode_->currentIndex() == 1 ? 1 : 0;
    settings.DefaultEncodingGroup = CodeOf(defaultGroup_, settings.DefaultEncodingGroup);
    settings.DefaultG0G2Encoding = CodeOf(defaultG0G2_, settings.DefaultG0G2Encoding);
    settings.SecondG0Encoding = CodeOf(secondG0_, settings.SecondG0Encoding);
    settings.PersianEncoding = persian_->isChecked();
    settings.JoinArabicTailFragment = joinTail_->isChecked();
    settings.NoBreakSpace = noBreakSpace_->isChecked();
    settings.AllowBoxing = allowBoxing_->isChecked();
    settings.TeletextLayout = layout_->isChecked();
}

}  // namespace vudodu::gui
