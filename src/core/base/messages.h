#pragma once
// Core never shows anything itself. Warnings and errors meant for the user
// (German texts, exactly as the windows show them) go to a MessageSink that
// the front end supplies: the GUI turns them into message boxes, the CLI
// writes them to stderr.

#include <functional>
#include <string>

namespace vudodu {

enum class MessageLevel { Information, Warning, Error };

struct Message {
    MessageLevel Level = MessageLevel::Warning;
    std::u16string Text;
};

using MessageSink = std::function<void(const Message&)>;

// Delivers a message when a sink is set; silently drops it otherwise.
inline void Report(const MessageSink& sink, MessageLevel level, std::u16string text) {
    if (sink) sink(Message{level, std::move(text)});
}

}  // namespace vudodu
