#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace halvane {

// Values written as their bytes, one after the other, for a checkpoint of a
// run: the reader reads them back in the same order. The bytes are those of
// this machine and build; a checkpoint names its build, so no other reads it.
class BinaryWriter {
public:
    template <typename T> void put(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
    }
    // The count, then the items.
    template <typename T> void putList(std::span<const T> items) {
        static_assert(std::is_trivially_copyable_v<T>);
        put(static_cast<uint64_t>(items.size()));
        bytes_.append(reinterpret_cast<const char*>(items.data()), items.size_bytes());
    }
    template <typename T> void putList(const std::vector<T>& items) {
        putList(std::span<const T>(items));
    }
    // Whether there is a value, then the value (or a zero one).
    template <typename T> void putOptional(const std::optional<T>& value) {
        put(value.has_value());
        put(value.value_or(T{}));
    }
    void putBits(const std::vector<bool>& bits);
    void putText(std::string_view text) { putList(std::span<const char>(text)); }

    // The bytes written; the writer is empty afterwards.
    std::string take() { return std::move(bytes_); }

private:
    std::string bytes_;
};

// Reads what a BinaryWriter wrote. A read past the end, or a value its
// reader refuses (fail()), makes every later read give zeros and failed()
// true, so a damaged checkpoint is found once, at the end.
class BinaryReader {
public:
    explicit BinaryReader(std::string_view bytes) : bytes_(bytes) {}

    template <typename T> T get() {
        static_assert(std::is_trivially_copyable_v<T>);
        T value{};
        if (take(sizeof value)) {
            std::memcpy(&value, bytes_.data() + at_ - sizeof value, sizeof value);
        }
        return value;
    }
    template <typename T> void get(T& value) { value = get<T>(); }
    template <typename T> void getOptional(std::optional<T>& value) {
        const bool there = get<bool>();
        const T read = get<T>();
        value = there ? std::optional<T>(read) : std::nullopt;
    }
    template <typename T> void getList(std::vector<T>& items) {
        static_assert(std::is_trivially_copyable_v<T>);
        const std::size_t n = count(sizeof(T));
        items.resize(n);
        if (n != 0 && take(n * sizeof(T))) {
            std::memcpy(items.data(), bytes_.data() + at_ - n * sizeof(T), n * sizeof(T));
        }
    }
    void getBits(std::vector<bool>& bits);
    std::string getText();

    // Marks the reading failed: a value out of its range.
    void fail() { failed_ = true; }
    bool failed() const { return failed_; }
    bool atEnd() const { return at_ == bytes_.size(); }

private:
    bool take(std::size_t n);
    // A list's count, which the bytes left must hold items of `size` for.
    std::size_t count(std::size_t size);

    std::string_view bytes_;
    std::size_t at_ = 0;
    bool failed_ = false;
};

} // namespace halvane
