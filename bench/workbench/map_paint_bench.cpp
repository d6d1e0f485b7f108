// One repaint of the single window's fleet map with 200 routes: the 1000
// customers of X-n1001-k43, cut by their angle round the depot into 200
// routes of five, painted through Qt on an offscreen picture of a map pane's
// size, with the legend and a picked route.

#include "engine/statistics.h"
#include "plan/tour.h"
#include "services/headless_services.h"
#include "shell/qt_canvas.h"
#include "views/fleet_map.h"
#include "world/import.h"
#include "world/world.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numeric>
#include <sstream>
#include <vector>

namespace halvane {
namespace {

// With 1000 customers each route gets five; what the division below leaves over would go on no
// route.
constexpr int routes = 200;

void BM_FleetMapPaint200Routes(benchmark::State& state) {
    HeadlessServices services;
    World world(services);
    world.setFlags(flag::ROUTING);
    std::ifstream file(HALVANE_CVRPLIB_DIR "/X-n1001-k43.vrp");
    std::stringstream text;
    text << file.rdbuf();
    if (importWorldText(world, text.str(), "X-n1001-k43.vrp") != ImportResult::Imported) {
        state.SkipWithError("cannot import X-n1001-k43.vrp");
        return;
    }
    // City 0 is the depot, so the list holds the numbers from 1 to getCities() - 1.
    std::vector<int16_t> customers(static_cast<std::size_t>(world.getCities() - 1));
    std::iota(customers.begin(), customers.end(), int16_t{1});
    const City& depot = world.cities[0];
    const auto angle = [&](int16_t c) {
        const City& city = world.cities[static_cast<std::size_t>(c)];
        return std::atan2(city.y - depot.y, city.x - depot.x);
    };
    // Customers close in angle become neighbours in the list, so each run of five is a wedge seen
    // from the depot.
    std::sort(customers.begin(), customers.end(),
              [&](int16_t a, int16_t b) { return angle(a) < angle(b); });
    FleetMap map;
    map.keepTrucks(routes);
    const std::size_t each = customers.size() / routes;
    // Truck t takes places t * 5 to t * 5 + 4 of the sorted list: truck 2 gets 10 to 14.
    for (int t = 0; t < routes; ++t) {
        Tour tour(world);
        // Room for the depot and the route's customers, made before the first write through
        // city().
        tour.roomForCities(static_cast<int>(each) + 1);
        tour.city(tour.cityCount++) = 0;
        for (std::size_t k = 0; k < each; ++k) {
            tour.city(tour.cityCount++) = customers[static_cast<std::size_t>(t) * each + k];
        }
        // No evaluation runs here, so this is a set figure and not the length of the route drawn.
        tour.length = 1000;
        map.copyTour(t, tour);
    }
    map.selected = 7;
    map.showsLegend = true;

    const int width = static_cast<int>(state.range(0));
    // An argument of 900 gives 900 x 600 and 1400 gives 1400 x 933, as the division drops the
    // fraction.
    const int height = width * 2 / 3;
    // The pane is never shown; it supplies the canvas with a widget and the map with a font
    // height.
    QWidget pane;
    pane.resize(width, height);
    map.window.resize(width - FleetMap::border, height - FleetMap::border);
    map.lineHeight = pane.fontMetrics().height();
    QImage picture(width, height, QImage::Format_RGB32);
    NullDisplay display;
    Statistics statistics(display);
    statistics.bestFitness = 1;
    const DrawingObjects objects;
    for (auto _ : state) {
        // Painter and canvas are made anew in each pass, so their cost counts; the tours and the
        // picture are made once, outside the timing.
        QPainter painter(&picture);
        QtCanvas canvas(painter, pane, objects);
        map.paint(canvas, world, statistics);
        painter.end();
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(BM_FleetMapPaint200Routes)->Arg(900)->Arg(1400)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace halvane

int main(int argc, char** argv) {
    // Qt chooses its platform while QApplication is built, so the variable has to be set before
    // it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
