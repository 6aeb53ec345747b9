#include "teletextviewer/teletext_viewer.h"

#include <QLayout>

#include "teletextviewer/row_monitor_memo.h"
#include "teletextviewer/teletext_options_panel.h"
#include "teletextviewer/teletext_panel.h"
#include "tsinfo/ts_info_form.h"

namespace vudodu::gui {

TeletextPanel* AttachTeletextViewer(TTSInfoForm& window) {
    auto* panel = new TeletextPanel(window, window.TeletextPanelPlace());
    window.TeletextPanelPlace()->layout()->addWidget(panel);
    auto* options = new TeletextOptionsPanel(window.TeletextOptionsPlace());
    window.TeletextOptionsPlace()->layout()->addWidget(options);

    QObject::connect(&window, &TTSInfoForm::ViewerSettingsLoaded, panel, [&window, panel, options] {
        options->ShowSettings(window.ViewerSettings());
        panel->SetAllowBoxing(window.ViewerSettings().AllowBoxing);
        panel->Recompose();
    });
    QObject::connect(options, &TeletextOptionsPanel::OptionsEdited, panel, [&window, panel, options] {
        options->TakeSettings(window.ViewerSettings());
        window.ApplyViewerSettings();
        panel->SetAllowBoxing(window.ViewerSettings().AllowBoxing);
        panel->Recompose();
    });
    QObject::connect(&window, &TTSInfoForm::ViewerOptionsChanged, panel, &TeletextPanel::Recompose);
    AttachRowMonitor(window);
    return panel;
}

}  // namespace vudodu::gui
