#include "teletext/follow_choices.h"

#include <algorithm>

#include "base/utf.h"
#include "teletext/viewer_follow.h"

namespace vudodu::teletext {
namespace {

using Kind = ChoiceEntry::Kind;

std::uint16_t FlagOf(FollowKind kind) {
    return kind == FollowKind::Subtitle ? ControlWord::kSubtitle : ControlWord::kNewsflash;
}

std::vector<PageId> FlaggedPages(const PageStore& store, FollowKind kind) {
    std::vector<PageId> pages;
    const std::uint16_t flag = FlagOf(kind);
    store.ForEachHeader([&](const PacketKey& key, const PacketRecord& header) {
        if (ControlWord{header.HeaderControl()}.Has(flag)) pages.push_back(key.Group());
    });
    return pages;
}

std::u16string PageCaption(PageId page) {
    std::string text = PageNumberText(page.Page);
    if (page.Subcode > 0) text += '.' + SubcodeText(page.Subcode);
    return Utf8ToUtf16(text);
}

bool PageChosen(const FollowChoice& choice) { return !choice.Automatic && !choice.AllPages; }

}  // namespace

std::uint16_t ForcedRefreshOf(FollowKind kind) { return ControlWord::kUpdateIndicator | FlagOf(kind); }

std::vector<ChoiceEntry> FollowMenuEntries(const PageStore& store, FollowKind kind, const FollowChoice& choice) {
    std::vector<ChoiceEntry> entries{{.Action = Kind::Automatic, .Caption = u"&Auto", .Checked = choice.Automatic}};
    if (kind == FollowKind::Newsflash)
        entries.push_back({.Action = Kind::AllPages, .Caption = u"A&lle", .Checked = !choice.Automatic && choice.AllPages});
    const std::vector<PageId> pages = FlaggedPages(store, kind);
    for (const PageId page : pages)
        entries.push_back({.Action = Kind::Page, .Caption = PageCaption(page), .Page = page,
                           .Checked = PageChosen(choice) && choice.Page == page});
    if (pages.empty())
        entries.push_back({.Caption = kind == FollowKind::Subtitle ? u"(Keine Untertitel verfügbar)"
                                                                   : u"(Keine Schlagzeilen verfügbar)"});
    else if (kind == FollowKind::Subtitle)
        entries.push_back({.Action = Kind::SaveSubtitles, .Caption = u"Untertitel &speichern…"});
    return entries;
}

std::optional<PageId> ChooseFollowEntry(const PageStore& store, FollowKind kind, const FollowChoice& choice,
                                        const ChoiceEntry& entry) {
    switch (entry.Action) {
    case Kind::Automatic: {
        choice.Automatic = true;
        choice.AllPages = false;
        const std::vector<PageId> pages = FlaggedPages(store, kind);
        choice.Page = pages.empty() ? PageId{} : pages.front();
        break;
    }
    case Kind::AllPages:
        choice.Automatic = false;
        choice.AllPages = true;
        break;
    case Kind::Page:
        choice.Automatic = false;
        choice.AllPages = false;
        choice.Page = entry.Page;
        break;
    default:
        return std::nullopt;
    }
    if (choice.Page.Page == 0) return std::nullopt;
    return choice.Page;
}

bool FallBackToAutomatic(const PageStore& store, FollowKind kind, const FollowChoice& choice) {
    if (!PageChosen(choice)) return false;
    const std::vector<PageId> pages = FlaggedPages(store, kind);
    const auto carried = [&choice](PageId page) {
        return page.Page == choice.Page.Page && (choice.Page.Subcode == 0 || page.Subcode == choice.Page.Subcode);
    };
    if (std::any_of(pages.begin(), pages.end(), carried)) return false;
    choice.Automatic = true;
    const auto withRows = std::find_if(pages.begin(), pages.end(), [&store](PageId page) { return CarriesRows(store, page); });
    choice.Page = withRows == pages.end() ? PageId{} : *withRows;
    return true;
}

std::vector<ChoiceEntry> PidMenuEntries(const TeletextPidSelection& pids) {
    const bool automatic = pids.Automatic();
    const int selected = pids.SelectedPid();
    std::vector<ChoiceEntry> entries{
        {.Action = Kind::Automatic, .Caption = u"&Auto", .Checked = automatic, .Toggle = true}};
    const std::vector<int> seen = pids.SeenPids();
    for (const int pid : seen)
        entries.push_back({.Action = Kind::Pid, .Caption = u"PID " + Utf8ToUtf16(std::to_string(pid)), .Pid = pid,
                           .Checked = pid == selected});
    if (seen.empty()) entries.push_back({.Caption = u"(Kein Teletext verfügbar)"});
    return entries;
}

void ChoosePidEntry(TeletextPidSelection& pids, const ChoiceEntry& entry) {
    if (entry.Action == Kind::Automatic) pids.SetAutomatic(!pids.Automatic());
    if (entry.Action == Kind::Pid) pids.ChoosePid(entry.Pid);
}

}  // namespace vudodu::teletext
