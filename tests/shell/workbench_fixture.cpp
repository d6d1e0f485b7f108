/*
 * Turns settings into a test world: flags and truck count go into the setup before genesis reads
 * it, the views are rebuilt afterwards, and event processing then drives the run.
 */
#include "workbench_fixture.h"

#include "engine/genesis.h"
#include "engine/population.h"

namespace halvane::test {

void WorkbenchTest::makeWorld(uint32_t flags, int16_t trucks) {
    setup().setFlagWord(flags);
    setup().setTrucks(trucks);
    AcceptingDialogs dialogs;
    ASSERT_EQ(genesis(GenesisMode::New, world(), setup(), app.statistics(), app.random(), dialogs),
              GenesisResult::Created);
    window().rebuildViews();
}

void WorkbenchTest::runUntilStopped(int turns) {
    for (int i = 0; i < turns && world().running != 0; ++i) {
        QCoreApplication::processEvents();
    }
}

} // namespace halvane::test
