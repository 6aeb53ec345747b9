#include "teletext/teletext_image.h"

#include <QImage>
#include <QRegularExpression>
#include <QSize>

#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>

#include "qt/qt_text.h"
#include "platform/files.h"
#include "teletext/page_composition.h"
#include "teletext/page_numbers.h"
#include "teletext/page_painter.h"
#include "teletext/stored_pages.h"
#include "teletext/tail_joining.h"
#include "teletext/teletext_pes.h"
#include "streaminfo/teletext_scan.h"
#include "teletext/test_page.h"
#include "streaminfo/scan_session.h"

namespace vudodu::gui {
namespace {

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct ImageRequest {
    teletext::PageId Page;
    bool SubcodeGiven = false;
    std::optional<int> Pid;
    teletext::TeletextOptions Options;
    teletext::PageView View;
    QSize Cell = kDefaultCellSize;
    QString Output, File;
};

std::string Text(const QString& text) { return ToUtf8(text); }

teletext::PageId ParsePage(const QString& text, bool& subcodeGiven) {
    static const QRegularExpression pattern(QStringLiteral("^([1-8][0-9A-Fa-f]{2})(?:/([0-9A-Fa-f]{1,4}))?$"));
    const auto match = pattern.match(text);
    if (!match.hasMatch()) throw UsageError("--teletext needs a page 100..8FF, optionally /SUBCODE (hexadecimal)");
    subcodeGiven = match.hasCaptured(2);
    return {static_cast<std::uint16_t>(match.captured(1).toUInt(nullptr, 16)),
            static_cast<std::uint16_t>(subcodeGiven ? match.captured(2).toUInt(nullptr, 16) : 0)};
}

teletext::PresentationLevel ParseLevel(const QString& text) {
    const QStringList names = {QStringLiteral("1"), QStringLiteral("1.5"), QStringLiteral("2.5"), QStringLiteral("3.5")};
    const auto index = names.indexOf(text);
    if (index < 0) throw UsageError("unknown level '" + Text(text) + "' (1, 1.5, 2.5, 3.5)");
    return static_cast<teletext::PresentationLevel>(index);
}

void ApplyView(const QString& text, teletext::PageView& view) {
    if (text == QLatin1String("normal")) return;
    if (text == QLatin1String("gross-upper")) view.Gross = teletext::GrossView::UpperHalf;
    else if (text == QLatin1String("gross-lower")) view.Gross = teletext::GrossView::LowerHalf;
    else if (text == QLatin1String("hex")) view.Hex = true;
    else if (text == QLatin1String("test")) view.Test = true;
    else if (text == QLatin1String("boxed")) view.AllowBoxing = true;
    else throw UsageError("unknown view '" + Text(text) + "' (normal, gross-upper, gross-lower, hex, test, boxed)");
}

QSize ParseCell(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,3})x(\\d{1,3})$"));
    const auto match = pattern.match(text);
    const int width = match.captured(1).toInt(), height = match.captured(2).toInt();
    if (!match.hasMatch() || width < 2 || height < 3) throw UsageError("--cell needs WxH, at least 2x3 pixels");
    return {width, height};
}

ImageRequest ParseRequest(const QStringList& arguments) {
    ImageRequest request;
    QStringList positional;
    std::optional<QString> page;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const auto value = [&]() -> QString {
            if (i + 1 >= arguments.size()) throw UsageError(Text(argument) + " needs a value");
            return arguments[++i];
        };
        if (argument == QLatin1String("--teletext")) page = value();
        else if (argument == QLatin1String("--pid")) {
            bool ok = false;
            request.Pid = value().toInt(&ok, 0);
            if (!ok || *request.Pid < 0 || *request.Pid > 0x1FFF) throw UsageError("--pid needs a PID 0..8191");
        } else if (argument == QLatin1String("--level")) request.Options.Level = ParseLevel(value());
        else if (argument == QLatin1String("--reveal")) request.Options.Word |= teletext::kOptionReveal;
        else if (argument == QLatin1String("--flash")) {
            const QString phase = value();
            if (phase != QLatin1String("shown") && phase != QLatin1String("hidden"))
                throw UsageError("--flash needs shown or hidden");
            request.View.Flash = phase == QLatin1String("hidden") ? teletext::FlashPhase::Hidden : teletext::FlashPhase::Shown;
        } else if (argument == QLatin1String("--view")) ApplyView(value(), request.View);
        else if (argument == QLatin1String("--cell")) request.Cell = ParseCell(value());
        else if (argument.startsWith(QLatin1String("--"))) throw UsageError("unknown option " + Text(argument));
        else positional << argument;
    }
    if (!page) throw UsageError("--teletext needs a page");
    request.Page = ParsePage(*page, request.SubcodeGiven);
    if (positional.size() != 2) throw UsageError("give OUT.png and one recording");
    request.Output = positional[0];
    request.File = positional[1];
    request.View.OptionsWord = request.Options.Word;
    return request;
}

// Scans the recording's teletext into the store; false with a message when the file cannot be read.
bool ScanTeletext(const ImageRequest& request, teletext::PageStore& store) {
    teletext::TeletextDecoder decoder(store);
    decoder.SetSwitches({.RowMonitor = false, .Viewer = true});
    if (request.Pid) decoder.Pids().ChoosePid(*request.Pid);
    streaminfo::ScanSession session;
    streaminfo::AttachToScan(session, decoder);
    std::error_code error;
    const std::string file = Text(request.File);
    const auto result = session.Scan(file, streaminfo::ScanSettings{}, error);
    if (error || !result) {
        std::fprintf(stderr, "vudodu-screenshot: %s: %s\n", file.c_str(),
                     error ? platform::ErrorText(error).c_str() : "too short for a transport stream");
        return false;
    }
    return true;
}

// The page version asked for: the given subcode, else the last stored version of the page.
teletext::PageId VersionToShow(const ImageRequest& request, const teletext::PageStore& store) {
    if (request.SubcodeGiven) return request.Page;
    teletext::PageId version = request.Page;
    for (const auto& stored : teletext::ListStoredPages(store))
        if (stored.Id.Page == request.Page.Page) version = stored.Id;
    return version;
}

}  // namespace

int RunTeletextImage(const QStringList& arguments) {
    ImageRequest request;
    try {
        request = ParseRequest(arguments);
    } catch (const UsageError& error) {
        std::fprintf(stderr, "vudodu-screenshot: %s\n%s", error.what(), kTeletextImageUsage);
        return 2;
    }
    teletext::PageStore store;
    if (!ScanTeletext(request, store)) return 1;
    if (teletext::IsTestPage(request.Page)) teletext::StoreTestPage(store);
    const teletext::PageId version = VersionToShow(request, store);
    auto page = teletext::ComposePage(store, version, request.Options);
    if (!page) {
        std::fprintf(stderr, "vudodu-screenshot: page %s/%s is not in %s\n",
                     teletext::PageNumberText(version.Page).c_str(), teletext::SubcodeText(version.Subcode).c_str(),
                     Text(request.File).c_str());
        return 1;
    }
    teletext::JoinArabicTails(*page, request.View.OptionsWord);
    if (!RenderPage(*page, request.View, request.Cell).save(request.Output, "PNG")) {
        std::fprintf(stderr, "vudodu-screenshot: cannot write %s\n", Text(request.Output).c_str());
        return 1;
    }
    return 0;
}

}  // namespace vudodu::gui
