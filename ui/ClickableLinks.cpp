/*
 * Turns a click on a rich text into a link id: the screen position is converted to canvas space,
 * the text is asked which link lies there, and the id goes to the log and then to callback.
 * LinkText parses the source again only to log the words shown for that link.
 */
#include "ui/ClickableLinks.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/draw/Text.h"
#include "engine/input/EventSystem.h"
#include "engine/log/Log.h"
#include "engine/text/RichText.h"

namespace mw {

namespace {
// The visible text inside the link with this id.
std::string LinkText(const std::string& source, const std::string& id) {
    RichText parsed = RichText::Parse(source);
    std::u32string out;
    // Joins each text run with this id, so a link split over several runs still gives its whole
    // text.
    for (const RichRun& run : parsed.Runs()) {
        if (run.kind == RichRun::Kind::Text && run.style.link == id) {
            out += run.text;
        }
    }
    std::string utf8;
    // Encodes each code point as UTF-8, the lead byte holding the top bits and each later byte six
    // more: U+00E9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
    for (char32_t c : out) {
        if (c < 0x80) {
            utf8 += static_cast<char>(c);
        } else if (c < 0x800) {
            utf8 += static_cast<char>(0xC0 | (c >> 6));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            utf8 += static_cast<char>(0xE0 | (c >> 12));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            utf8 += static_cast<char>(0xF0 | (c >> 18));
            utf8 += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return utf8;
}
}  // namespace

void ClickableLinks::OnPointerClick(const PointerEventData& data) {
    Text* text = Owner().GetComponent<Text>();
    if (!text) {
        return;
    }
    Log::Info(text->GetText());
    Vec2 p = EventSystem::ScreenToCanvas(Owner(), data.position, GetEngine().ScreenHeight());
    std::string id = text->LinkAt(p);
    if (id.empty()) {
        return;
    }
    Log::Info(LinkText(text->GetText(), id) + " " + id);
    if (callback) {
        callback(id);
    }
}

}  // namespace mw
