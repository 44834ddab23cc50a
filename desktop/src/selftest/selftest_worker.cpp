/*
 * Computes the worked examples of the carried models on a small pool of threads. Each worker takes
 * the next job number from a shared atomic counter, fills a row of its own for that model, and
 * locks a mutex only to append the finished row or to write to err. Exceptions are caught at two
 * levels: one from a capability's computation becomes a crashed entry in the row, while one from
 * elsewhere in a worker is stored and rethrown on the starting thread after the joins. The thread
 * count is derived from CPU affinity and cgroup quota.
 */
#include "selftest/selftest_worker.h"

#include <fmt/format.h>
#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fstream>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "data/compute_form.h"
#include "data/model_index.h"

namespace korvel::desktop {

namespace {

using Clock = std::chrono::steady_clock;

constexpr unsigned MAX_WORKERS = 8;
constexpr unsigned WORKERS_WHEN_UNKNOWN = 2;
constexpr std::size_t WORKER_STACK_BYTES = 64U << 20U;

// Milliseconds since `start`; 0.0 should the clock go backwards.
double ms_since(Clock::time_point start) {
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    return std::max(ms, 0.0);
}

// The lock keeps a line whole when several workers report at once.
void report(SelftestJobs& jobs, const std::string& line) {
    if (jobs.err == nullptr) return;
    const std::lock_guard lock(jobs.err_mutex);
    *jobs.err << line << '\n';
}

std::string breakdown_text(const std::exception_ptr& breakdown) {
    try {
        std::rethrow_exception(breakdown);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an exception that is not a std::exception";
    }
}

void compute_into(SelftestJobs& jobs, SelftestRow& row, const CarriedModel& model,
                  const std::string& key) {
    // Counted before the computation, so a crash or a missing form still leaves solved below
    // capabilities.
    ++row.capabilities;
    const std::string label = capability_label(model.model_id, key);
    const Clock::time_point start = Clock::now();
    CapabilityOutcome outcome;
    std::exception_ptr breakdown;
    try {
        outcome = jobs.compute(model, key);
    } catch (...) {
        breakdown = std::current_exception();
    }
    // Read after the catch, so a computation that threw can still be the slowest one.
    const double ms = ms_since(start);
    if (ms > row.slowest_ms) {
        row.slowest_ms = ms;
        row.slowest = label;
    }

    if (breakdown) {
        if (jobs.verbose)
            report(jobs, fmt::format("{} broke down: {}", label, breakdown_text(breakdown)));
        row.crashed.push_back(label);
        return;
    }
    if (!outcome.result) {
        row.not_answered.push_back(fmt::format("{}: not in the model's data", label));
        return;
    }
    const ResultView& result = *outcome.result;
    if (result.solved) {
        ++row.solved;
        if (result.explanation) ++row.explained;
    } else {
        row.not_answered.push_back(fmt::format("{}: {} {}", label, result.outcome, result.message));
    }
    if (!outcome.figures.empty()) ++row.with_figures;
    for (const FigureImage& figure : outcome.figures) {
        ++row.figures;
        if (!figure.pixels) row.not_drawn.push_back(fmt::format("{}#{}", label, figure.slug));
    }
}

struct WorkerThread {
    pthread_t thread{};
    SelftestJobs* jobs = nullptr;
    std::exception_ptr breakdown;  // escaped the worker: a fatal stop once all have ended
};

// An exception leaving a thread's start routine would end the whole process, so it is kept in the
// WorkerThread until run_selftest_workers has joined the threads.
void* worker_main(void* arg) {
    auto* worker = static_cast<WorkerThread*>(arg);
    try {
        selftest_worker(*worker->jobs);
    } catch (...) {
        worker->breakdown = std::current_exception();
    }
    return nullptr;
}

std::optional<double> read_number(std::istream& in) {
    double value = 0;
    if (in >> value) return value;
    return std::nullopt;
}

// The CPU quota of this process's cgroup, in processors: cgroup v2's cpu.max
// ("max 100000" is none), else v1's cfs quota and period.
std::optional<double> cgroup_cpu_quota() {
    std::string own_path;
    {
        std::ifstream cgroup("/proc/self/cgroup");
        std::string line;
        while (std::getline(cgroup, line)) {
            // The cgroup v2 entry looks like 0::/some/group; dropping three characters leaves
            // /some/group, which is inserted into the path below.
            if (line.starts_with("0::")) own_path = line.substr(3);
        }
    }
    // The process's own group is tried before the mount's root. The first file that yields a word
    // decides, even when the answer is that there is no quota.
    for (const std::string& path :
         {"/sys/fs/cgroup" + own_path + "/cpu.max", std::string("/sys/fs/cgroup/cpu.max")}) {
        std::ifstream max(path);
        std::string quota;
        if (!(max >> quota)) continue;
        if (quota == "max") return std::nullopt;
        std::istringstream quota_in(quota);
        const std::optional<double> q = read_number(quota_in);
        const std::optional<double> period = read_number(max);
        // Both numbers are in microseconds: 150000 over a period of 100000 gives 1.5 processors.
        if (q && period && *period > 0) return *q / *period;
        return std::nullopt;
    }
    std::ifstream quota_file("/sys/fs/cgroup/cpu/cpu.cfs_quota_us");
    std::ifstream period_file("/sys/fs/cgroup/cpu/cpu.cfs_period_us");
    const std::optional<double> q = read_number(quota_file);
    const std::optional<double> period = read_number(period_file);
    // Version 1 writes -1 for no quota, hence the test that the quota is above 0.
    if (q && period && *q > 0 && *period > 0) return *q / *period;
    return std::nullopt;
}

}  // namespace

CapabilityOutcome compute_worked_example(const CarriedModel& model, std::string_view key) {
    std::optional<ComputeForm> form = build_form(key);
    if (!form) return {};
    ComputeRun run = run_compute(model, *form);
    CapabilityOutcome outcome;
    if (run.view.solved) {
        outcome.figures = run_figures(model.engine_pack, run.request_text, /*dark=*/false, 1.0F);
    }
    // The view is moved out last, since the solved flag is read from it above.
    outcome.result = std::move(run.view);
    return outcome;
}

void selftest_worker(SelftestJobs& jobs) {
    for (;;) {
        // The atomic step gives each job number to one worker only. Every worker that runs out of
        // jobs still advances the counter once, so it ends above the number of models.
        const std::size_t job = jobs.next_job.fetch_add(1);
        if (job >= CARRIED_MODELS.size()) return;
        const CarriedModel& model = CARRIED_MODELS[job];
        if (jobs.verbose) report(jobs, fmt::format("start {}", model.model_id));
        SelftestRow row;
        row.model_index = job;
        const Clock::time_point start = Clock::now();
        // A carried model that the index does not list still gets a row, with 0 capabilities.
        for (const IndexModel& entry : model_index()) {
            if (entry.id != model.model_id) continue;
            for (const IndexTopic& topic : entry.topics) {
                for (const IndexCap& cap : topic.caps)
                    compute_into(jobs, row, model, cap.key);
            }
        }
        row.total_ms = ms_since(start);
        const std::lock_guard lock(jobs.rows_mutex);
        jobs.rows.push_back(std::move(row));
    }
}

std::optional<unsigned> usable_processors() {
    std::optional<unsigned> count;
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) count = static_cast<unsigned>(CPU_COUNT(&set));
    if (const std::optional<double> quota = cgroup_cpu_quota()) {
        // Rounded up and at least 1: a quota of 1.5 counts as 2 and 0.3 as 1. With an affinity of
        // 8 processors, the quota of 1.5 makes the result 2.
        const auto by_quota = static_cast<unsigned>(std::max(1.0, std::ceil(*quota)));
        count = count ? std::min(*count, by_quota) : by_quota;
    }
    return count;
}

unsigned selftest_worker_count(std::optional<unsigned> processors) {
    if (!processors || *processors == 0) return WORKERS_WHEN_UNKNOWN;
    return std::min(*processors, MAX_WORKERS);
}

void run_selftest_workers(SelftestJobs& jobs, unsigned count) {
    // Sized once and not grown afterwards, because each thread holds a pointer to its element.
    std::vector<WorkerThread> workers(count);
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, WORKER_STACK_BYTES);
    std::size_t started = 0;
    int failure = 0;
    for (WorkerThread& worker : workers) {
        worker.jobs = &jobs;
        failure = pthread_create(&worker.thread, &attr, worker_main, &worker);
        if (failure != 0) break;
        ++started;
    }
    pthread_attr_destroy(&attr);
    // The joins come before any throw, since running threads still use jobs and the workers
    // vector. Only the first `started` elements hold a valid thread handle.
    for (std::size_t i = 0; i < started; ++i)
        pthread_join(workers[i].thread, nullptr);
    if (failure != 0)
        throw std::runtime_error(
            fmt::format("a self-test thread starts: {}", std::strerror(failure)));
    // Checked in creation order, not by time: if several workers broke down, the earliest in the
    // list is rethrown and the others are dropped.
    for (const WorkerThread& worker : workers) {
        if (worker.breakdown) std::rethrow_exception(worker.breakdown);
    }
}

}  // namespace korvel::desktop
