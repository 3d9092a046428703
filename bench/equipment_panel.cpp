// The equipment panel of a hound whose player holds 50 pieces in a storage of 50, over its
// profile and the race screen at 1280x720: the panel rebuilt from the player's records (no
// drawing), and one software-drawn frame of a piece dragged across it.

#include <benchmark/benchmark.h>

#include <string>

#include "app/EquipmentCatalogue.h"
#include "bench/BenchGame.h"
#include "core/GameManager.h"
#include "core/Player.h"
#include "engine/app/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/EventSystem.h"
#include "kennel/EquipmentPanel.h"
#include "kennel/ItemIcon.h"
#include "kennel/Kennels.h"
#include "kennel/RunnerDetail.h"

namespace {

using namespace mw;

class EquipmentFrame {
public:
    EquipmentFrame() : game_("mw_bench_equipment") {
        if (!Ok()) {
            return;
        }
        Kennels::current->Populate(EquipmentCatalogue::SampleEquipmentReply(50, 50), true);
        RunnerDetail::current->Init(GameManager::instance->player->GetRunner(31));
        EquipmentPanel::current->Init(nullptr);
        game_.Frame();
    }
    bool Ok() const { return game_.Drawn() && EquipmentPanel::current && RunnerDetail::current; }
    Engine& engine() { return game_.engine(); }

private:
    bench::BenchGame game_;
};

void BM_EquipmentPanelRebuild50(benchmark::State& state) {
    EquipmentFrame f;
    if (!f.Ok()) {
        state.SkipWithError("no software renderer");
        return;
    }
    for (auto _ : state) {
        EquipmentPanel::current->ShowItems();
        state.PauseTiming();
        f.engine().Step(1.0f / 60.0f);  // the old cells go
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EquipmentPanelRebuild50)->Unit(benchmark::kMicrosecond);

void BM_EquipmentDragFrame(benchmark::State& state) {
    EquipmentFrame f;
    if (!f.Ok()) {
        state.SkipWithError("no software renderer");
        return;
    }
    // A piece in storage picked up and carried to and fro over the grid and the slots.
    ItemIcon* piece = nullptr;
    for (const auto& ref : EquipmentPanel::current->StorageCells()) {
        if (ItemIcon* icon = ref.Get(); icon && icon->DragEnabled()) {
            piece = icon;
            break;
        }
    }
    if (!piece) {
        state.SkipWithError("no piece in storage");
        return;
    }
    EventSystem& ev = f.engine().Events();
    const Vec2 from = Application::ScreenCentre(f.engine(), piece->Owner());
    ev.PointerDown(from);
    ev.PointerMove({from.x, from.y - 30.0f});
    f.engine().Step(1.0f / 60.0f);
    float t = 0.0f;
    for (auto _ : state) {
        t = t > 1.0f ? 0.0f : t + 0.02f;
        ev.PointerMove({150.0f + t * 900.0f, 200.0f + t * 300.0f});
        f.engine().Step(1.0f / 60.0f);
        f.engine().Draw();
    }
    ev.PointerUp({150.0f, 200.0f});
}
BENCHMARK(BM_EquipmentDragFrame)->Unit(benchmark::kMillisecond);

}  // namespace
