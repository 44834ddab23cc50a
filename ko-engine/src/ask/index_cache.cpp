/*
 * Holds built reader indexes in one process-wide list that all threads share. reader_index hashes
 * the pack, looks for its entry under the lock, builds with the lock released on a miss, then
 * locks again to store the result. The list is reached only through locked; once the cache is
 * marked broken, lookups and stores are skipped until reset_index_cache clears it.
 */
#include "ask/index_cache.h"

#include <mutex>
#include <vector>

#include "ask/siphash.h"

namespace ko::ask {

namespace {

// The pointer is only compared, never followed. The fingerprint tells apart a different pack that
// later sits at the same address.
struct Entry {
    const pack::EnginePack* model;
    std::uint64_t fingerprint;
    std::shared_ptr<const ReaderIndex> index;
};

struct Cache {
    std::mutex mutex;
    bool broken = false;  // an exception left the locked section
    std::vector<Entry> entries;
};

Cache& cache() {
    static Cache* const instance = new Cache();  // never freed: workers may outlive main
    return *instance;
}

// Runs `work` under the cache's lock; an exception leaving it marks the cache
// broken, as a poisoned lock would be.
template <class Work>
void locked(Work work) {
    Cache& c = cache();
    std::lock_guard lock(c.mutex);
    try {
        work(c);
    } catch (...) {
        c.broken = true;
        throw;
    }
}

}  // namespace

std::uint64_t model_fingerprint(const pack::EnginePack& pack) {
    SipHash13 h;
    h.write(pack.model);
    // The byte 0xFF never occurs in UTF-8, so it marks where a string ends: the keys "ab", "c" and
    // "a", "bc" hash differently.
    h.write_byte(0xFF);
    h.write(pack.version);
    h.write_byte(0xFF);
    h.write_u64(pack.forms.size());
    for (const pack::Relation& r : pack.relations) {
        h.write(r.key);
        h.write_byte(0xFF);
    }
    for (const pack::ProcedureSpec& p : pack.procedures) {
        h.write(p.key);
        h.write_byte(0xFF);
        h.write(p.name.view());
        h.write_byte(0xFF);
        h.write_u64(p.templates.size());
        h.write_u64(p.inputs.size());
    }
    return h.finish();
}

std::shared_ptr<const ReaderIndex> reader_index(const pack::EnginePack& pack) {
    const std::uint64_t fingerprint = model_fingerprint(pack);
    std::shared_ptr<const ReaderIndex> found;
    locked([&](Cache& c) {
        if (c.broken) return;
        for (const Entry& e : c.entries)
            if (e.model == &pack && e.fingerprint == fingerprint) {
                found = e.index;
                return;
            }
    });
    if (found) return found;
    auto built = std::make_shared<const ReaderIndex>(build_reader_index(pack));
    locked([&](Cache& c) {
        // With a broken cache the caller still gets its index; it is just not kept, so the next
        // call builds again.
        if (c.broken) return;
        // New entries go to the back, so the front is the one stored first, however recently it
        // was used. Callers still holding the dropped index keep it alive through their
        // shared_ptr.
        if (c.entries.size() >= MAX_CACHED_INDEXES) c.entries.erase(c.entries.begin());
        c.entries.push_back(Entry{&pack, fingerprint, built});
    });
    return built;
}

std::size_t cached_index_count() {
    std::size_t n = 0;
    locked([&](Cache& c) { n = c.entries.size(); });
    return n;
}

void mark_index_cache_broken() {
    locked([](Cache& c) { c.broken = true; });
}

void reset_index_cache() {
    locked([](Cache& c) {
        c.broken = false;
        c.entries.clear();
    });
}

}  // namespace ko::ask
