#include "engine/workers.h"

#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>
#include <tbb/task_group.h>

#include <algorithm>
#include <atomic>
#include <thread>

namespace halvane {

namespace {

int hardwareThreads() {
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

} // namespace

int maxWorkerThreads() {
    return 4 * hardwareThreads();
}

struct Workers::Pool {
    explicit Pool(int threads) : arena(threads) {}
    // The calling thread takes part in the work: threads - 1 helpers join it.
    tbb::task_arena arena;
};

Workers::Workers(int threads) {
    setThreads(threads);
}

Workers::~Workers() = default;

void Workers::setThreads(int threads) {
    if (threads <= 0) {
        threads = hardwareThreads();
    }
    threads_ = std::min(threads, maxWorkerThreads());
    pool_ = threads_ > 1 ? std::make_unique<Pool>(threads_) : nullptr;
}

void Workers::run(int n, Call call, const void* work) const {
    if (pool_ == nullptr || n <= 1) {
        for (int i = 0; i < n; ++i) {
            call(work, i);
        }
        return;
    }
    // Every thread takes the next index until none is left, so the calls
    // start in index order and a thread that joins late finds less to do.
    std::atomic<int> next{0};
    const int lanes = std::min(threads_, n);
    pool_->arena.execute([&] {
        tbb::parallel_for(0, lanes, [&](int) {
            for (int i = next++; i < n; i = next++) {
                call(work, i);
            }
        });
    });
}

void Workers::alongside(const std::function<void(const Hand&)>& produce, const Hand& work) const {
    if (pool_ == nullptr) {
        produce(work);
        return;
    }
    // The tasks wait in the calling thread's queue, where the other threads
    // of the arena take them from its oldest end.
    pool_->arena.execute([&] {
        tbb::task_group tasks;
        produce([&](int i) { tasks.run([&work, i] { work(i); }); });
        tasks.wait();
    });
}

} // namespace halvane
