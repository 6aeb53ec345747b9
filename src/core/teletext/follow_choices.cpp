#include "teletext/follow_choices.h"

#include "base/utf.h"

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
    std::string text = PageNumberText(page.page);
    if (page.subcode > 0) text += '.' + SubcodeText(page.subcode);
    return Utf8ToUtf16(text);
}

bool PageChosen(const FollowChoice& choice) { return !choice.automatic && !choice.allPages; }

}  // namespace

std::uint16_t ForcedRefreshOf(FollowKind kind) { return ControlWord::kUpdateIndicator | FlagOf(kind); }

std::vector<ChoiceEntry> FollowMenuEntries(const PageStore& store, FollowKind kind, const FollowChoice& choice) {
    std::vector<ChoiceEntry> entries{{.kind = Kind::Automatic, .caption = u"&Auto", .checked = choice.automatic}};
    if (kind == FollowKind::Newsflash)
        entries.push_back({.kind = Kind::AllPages, .caption = u"A&lle", .checked = !choice.automatic && choice.allPages});
    const std::vector<PageId> pages = FlaggedPages(store, kind);
    for (const PageId page : pages)
        entries.push_back({.kind = Kind::Page, .caption = PageCaption(page), .page = page,
                           .checked = PageChosen(choice) && choice.page == page});
    if (pages.empty())
        entries.push_back({.caption = kind == FollowKind::Subtitle ? u"(Keine Untertitel verfügbar)"
                                                                   : u"(Keine Schlagzeilen verfügbar)"});
    else if (kind == FollowKind::Subtitle)
        entries.push_back({.kind = Kind::SaveSubtitles, .caption = u"Untertitel &speichern…"});
    return entries;
}

std::optional<PageId> ChooseFollowEntry(const PageStore& store, FollowKind kind, const FollowChoice& choice,
                                        const ChoiceEntry& entry) {
    switch (entry.kind) {
    case Kind::Automatic: {
        choice.automatic = true;
        choice.allPages = false;
        const std::vector<PageId> pages = FlaggedPages(store, kind);
        choice.page = pages.empty() ? PageId{} : pages.front();
        break;
    }
    case Kind::AllPages:
        choice.automatic = false;
        choice.allPages = true;
        break;
    case Kind::Page:
        choice.automatic = false;
        choice.allPages = false;
        choice.page = entry.page;
        break;
    default:
        return std::nullopt;
    }
    if (choice.page.page == 0) return std::nullopt;
    return choice.page;
}

std::vector<ChoiceEntry> PidMenuEntries(const TeletextPidSelection& pids) {
    const bool automatic = pids.Automatic();
    const int selected = pids.SelectedPid();
    std::vector<ChoiceEntry> entries{
        {.kind = Kind::Automatic, .caption = u"&Auto", .checked = automatic, .toggle = true}};
    const std::vector<int> seen = pids.SeenPids();
    for (const int pid : seen)
        entries.push_back({.kind = Kind::Pid, .caption = u"PID " + Utf8ToUtf16(std::to_string(pid)), .pid = pid,
                           .checked = pid == selected});
    if (seen.empty()) entries.push_back({.caption = u"(Kein Teletext verfügbar)"});
    return entries;
}

void ChoosePidEntry(TeletextPidSelection& pids, const ChoiceEntry& entry) {
    if (entry.kind == Kind::Automatic) pids.SetAutomatic(!pids.Automatic());
    if (entry.kind == Kind::Pid) pids.ChoosePid(entry.pid);
}

}  // namespace vudodu::teletext
