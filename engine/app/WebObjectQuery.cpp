// The web build's window into the running scene for the page (and the browser test): where a
// named object sits on the canvas and what it says. The page asks through
// Module.marrowindQuery (web/pre.js); taps and keys still go through the browser's events.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/app/Application.h"
#include "engine/controls/TextField.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/draw/Text.h"
#include "json/JSONObject.h"

// Writes the object's description as JSON into out (at most size bytes with the ending NUL);
// returns the length it needs, so a caller with too small a buffer can ask again.
extern "C" EMSCRIPTEN_KEEPALIVE int mw_query(mw::Application* app, const char* name, char* out,
                                             int size) {
    mw::JSONObject j = mw::JSONObject::object();
    mw::Engine* engine = app ? app->GetEngine() : nullptr;
    mw::GameObject* object = engine && name ? engine->Find(name) : nullptr;
    j["found"] = object != nullptr;
    if (engine) {
        j["screenWidth"] = engine->ScreenWidth();
        j["screenHeight"] = engine->ScreenHeight();
    }
    if (object) {
        j["active"] = object->ActiveInHierarchy();
        const mw::Vec2 centre = mw::Application::ScreenCentre(*engine, *object);
        j["x"] = centre.x;
        j["y"] = centre.y;
        if (auto* text = object->GetComponent<mw::Text>())
            j["text"] = text->GetText();
        if (auto* field = object->GetComponent<mw::TextField>())
            j["field"] = field->GetText();
    }
    const std::string text = mw::json::Dump(j);
    if (out && size > 0) {
        const size_t n = std::min(text.size(), static_cast<size_t>(size) - 1);
        std::memcpy(out, text.data(), n);
        out[n] = '\0';
    }
    return static_cast<int>(text.size());
}
#endif
