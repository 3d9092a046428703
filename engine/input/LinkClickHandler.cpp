/*
 * Passes the id of a clicked link in the neighbouring Text to onLink.
 */
#include "engine/input/LinkClickHandler.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/draw/Text.h"
#include "engine/input/EventSystem.h"

namespace mw {

void LinkClickHandler::OnPointerClick(const PointerEventData& data) {
    Text* text = Owner().GetComponent<Text>();
    if (!text || !onLink) {
        return;
    }
    // The link lookup works in canvas units, while the event carries screen pixels.
    Vec2 p = EventSystem::ScreenToCanvas(Owner(), data.position, GetEngine().ScreenHeight());
    std::string id = text->LinkAt(p);
    // An empty id means the click met no link.
    if (!id.empty()) {
        onLink(id);
    }
}

}  // namespace mw
