/*
 * Builds the fixed-size confirmation form that TFileTimeDialog::CreateForm returns, with its Text
 * as a word-wrapped label above "OK" and "Abbrechen". Every widget is placed by absolute geometry
 * worked out from the client size, the button size and the margin. OK accepts the dialog and
 * Abbrechen rejects it, and the form opens centred on the primary screen.
 */
#include "maincommands/file_time_dialog.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace vudodu::gui {
namespace {

constexpr int kClientWidth = 401;
constexpr int kClientHeight = 161;
constexpr QSize kButtonSize(75, 25);
constexpr int kMargin = 8;

QPushButton* FormButton(QDialog* form, const char* name, const QString& caption, int right) {
    auto* button = new QPushButton(caption, form);
    button->setObjectName(QLatin1String(name));
    // Each button sits one margin above the bottom edge, with its right edge at right. For
    // Abbrechen, right = 401 - 8 = 393, so it spans x 318 to 393 at y 161 - 8 - 25 = 128.
    button->setGeometry(QRect(QPoint(right - kButtonSize.width(), kClientHeight - kMargin - kButtonSize.height()),
                              kButtonSize));
    return button;
}

}  // namespace

TFileTimeDialogForm::TFileTimeDialogForm(const QString& text, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("FileTimeDialogForm"));
    setWindowTitle(QStringLiteral("Dateidatum setzen"));
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(12);
    setFont(font);
    setFixedSize(kClientWidth, kClientHeight);

    auto* label = new QLabel(text, this);
    label->setObjectName(QStringLiteral("TextLabel"));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The label fills the width between the margins and is 161 - 40 - 25 = 96 pixels high, which
    // leaves a gap above the button row.
    label->setGeometry(kMargin, 2 * kMargin, kClientWidth - 2 * kMargin,
                       kClientHeight - 5 * kMargin - kButtonSize.height());

    QPushButton* cancel = FormButton(this, "CancelButton", QStringLiteral("Abbrechen"), kClientWidth - kMargin);
    // OK ends one margin left of Abbrechen, so its right edge is 318 - 8 = 310 and it starts at x
    // 235.
    QPushButton* ok = FormButton(this, "OkButton", QStringLiteral("OK"), cancel->x() - kMargin);
    // As the default button, OK is what Enter triggers.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);  // Escape rejects as well

    // With no primary screen the form keeps the position Qt gives it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

QDialog* TFileTimeDialog::CreateForm(QWidget* parent) { return new TFileTimeDialogForm(Text, parent); }

}  // namespace vudodu::gui
