#pragma once

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shell/result.hpp"

// A static minimal perfect hash ("hash and displace"): the build computes one displacement per
// bucket so that every key lands in a slot of its own, and a lookup is one exact-match probe.
// Header-only because the asset packer builds what the asset table reads.
namespace kelto_lib::shell {

struct PerfectHashIndex {
    std::uint64_t seed = 0;
    /// One per bucket; empty only for an empty set of keys.
    std::span<const std::uint32_t> displacements;
};

constexpr std::uint64_t mix64(std::uint64_t value) {
    value ^= value >> 30;
    value *= 0xbf58476d1ce4e5b9ull;
    value ^= value >> 27;
    value *= 0x94d049bb133111ebull;
    value ^= value >> 31;
    return value;
}

constexpr std::uint64_t key_hash(std::string_view key, std::uint64_t seed) {
    std::uint64_t hash = 0xcbf29ce484222325ull ^ mix64(seed + 0x9e3779b97f4a7c15ull);
    for (const char c : key) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    return mix64(hash);
}

constexpr std::size_t bucket_of(std::uint64_t hash, std::size_t bucket_count) {
    return static_cast<std::size_t>((hash >> 32) % bucket_count);
}

constexpr std::size_t displaced_slot(std::uint64_t hash, std::uint32_t displacement, std::size_t slot_count) {
    return static_cast<std::size_t>(mix64(hash ^ (displacement * 0x9e3779b97f4a7c15ull)) % slot_count);
}

/// The only slot where `key` can be; the caller compares the key stored there.
inline std::size_t perfect_hash_slot(const PerfectHashIndex& index, std::string_view key,
                                     std::size_t slot_count) {
    const auto hash = key_hash(key, index.seed);
    return displaced_slot(hash, index.displacements[bucket_of(hash, index.displacements.size())], slot_count);
}

struct BuiltPerfectHash {
    std::uint64_t seed = 0;
    std::vector<std::uint32_t> displacements;
    /// The slot of each key, in the order the keys were given.
    std::vector<std::size_t> slots;
};

/// Places distinct keys in as many slots. Deterministic: the same keys give the same result.
inline Expected<BuiltPerfectHash> build_perfect_hash(std::span<const std::string_view> keys) {
    const auto count = keys.size();
    BuiltPerfectHash built;
    if (count == 0) return built;

    std::vector<std::string_view> sorted(keys.begin(), keys.end());
    std::sort(sorted.begin(), sorted.end());
    if (auto twin = std::adjacent_find(sorted.begin(), sorted.end()); twin != sorted.end()) {
        return fail("duplicate key in a perfect hash: " + std::string(*twin));
    }

    const auto bucket_count = std::max<std::size_t>(1, (count + 1) / 2);
    constexpr std::uint32_t tries_per_bucket = 1u << 22;
    std::vector<std::uint64_t> hashes(count);
    for (std::uint64_t seed = 0;; ++seed) {
        std::vector<std::vector<std::size_t>> buckets(bucket_count);
        for (std::size_t i = 0; i < count; ++i) {
            hashes[i] = key_hash(keys[i], seed);
            buckets[bucket_of(hashes[i], bucket_count)].push_back(i);
        }
        std::vector<std::size_t> order(bucket_count);
        std::iota(order.begin(), order.end(), 0);
        // Largest buckets first, while most slots are still free.
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return buckets[a].size() > buckets[b].size(); });

        std::vector<bool> taken(count, false);
        built.seed = seed;
        built.displacements.assign(bucket_count, 0);
        built.slots.assign(count, 0);
        bool placed_all = true;
        std::vector<std::size_t> trial;
        for (const auto bucket : order) {
            const auto& members = buckets[bucket];
            if (members.empty()) break;
            bool placed = false;
            for (std::uint32_t displacement = 0; displacement < tries_per_bucket && !placed; ++displacement) {
                trial.clear();
                for (const auto member : members) {
                    const auto slot = displaced_slot(hashes[member], displacement, count);
                    if (taken[slot] || std::find(trial.begin(), trial.end(), slot) != trial.end()) break;
                    trial.push_back(slot);
                }
                if (trial.size() != members.size()) continue;
                for (std::size_t i = 0; i < members.size(); ++i) {
                    taken[trial[i]] = true;
                    built.slots[members[i]] = trial[i];
                }
                built.displacements[bucket] = displacement;
                placed = true;
            }
            if (!placed) {
                placed_all = false;
                break;
            }
        }
        if (placed_all) return built;
    }
}

}  // namespace kelto_lib::shell
