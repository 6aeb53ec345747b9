#pragma once
// The base of the program's own dialog components: a component that keeps
// the dialog's properties while no window exists, and shows its form modally
// on Execute.

#include <QDialog>
#include <QObject>

#include <memory>

namespace vudodu::gui {

class TCustomDialog : public QObject {
    Q_OBJECT

public:
    explicit TCustomDialog(QObject* parent = nullptr);
    ~TCustomDialog() override;

    // Handed to the form as its property "HelpContext".
    int HelpContext = 0;

    // Creates the form, announces OnShow, shows the form modally, announces
    // OnClose and releases the form. True when the form closed with OK.
    bool Execute(QWidget* parent = nullptr);

    // The form while it exists (during Execute), else null.
    QDialog* Form() const { return form_; }

Q_SIGNALS:
    void OnShow();
    void OnClose();

protected:
    virtual QDialog* CreateForm(QWidget* parent) = 0;

private:
    QDialog* form_ = nullptr;
};

}  // namespace vudodu::gui
