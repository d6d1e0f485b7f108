/*
 * Turns a run's whole state into one string of bytes and back. Writing works in two layers: the
 * state is serialised and compressed, then wrapped in a header with the magic, format, build and
 * uncompressed size, and a checksum closes the file. Reading peels these off in checks that run
 * from the magic to the decompression, and touches the world only once all of them hold. Values
 * are read back by position, so each save helper and its load counterpart must keep the same
 * order.
 */
#include "engine/checkpoint.h"

#include "base/binary_stream.h"
#include "base/compression.h"
#include "base/random.h"
#include "engine/population.h"
#include "engine/statistics.h"
#include "params/setup_state.h"
#include "world/world.h"

#include <cstring>

namespace halvane {

namespace {

constexpr std::string_view magic = "HALVANE-RUN\n";

// A field added or moved here needs the same change in loadRecord, or every value after it is read
// from the wrong place.
void saveRecord(BinaryWriter& out, const RunRecord& record) {
    writeSetupState(out, record.setup);
    out.put(record.seed);
    out.put(record.seconds);
    record.stall.save(out);
    out.putText(record.worldFile);
    out.put(record.worldChecksum);
    out.putText(record.genesisText);
    out.putOptional(record.startFitness);
}

void loadRecord(BinaryReader& in, RunRecord& record) {
    readSetupState(in, record.setup);
    in.get(record.seed);
    in.get(record.seconds);
    record.stall.load(in);
    record.worldFile = in.getText();
    in.get(record.worldChecksum);
    record.genesisText = in.getText();
    in.getOptional(record.startFitness);
}

std::string stateBytes(const World& world, const Random& random, const Statistics& statistics,
                       const RunRecord& record) {
    BinaryWriter out;
    saveRecord(out, record);
    world.save(out);
    for (int i = 0; i < world.getPopulations(); ++i) {
        const auto k = static_cast<std::size_t>(i);
        world.populations[k]->save(out);
        // An alternative slot may be empty, so this flag tells loadState whether another
        // population follows.
        out.put(world.alternatives[k] != nullptr);
        if (world.alternatives[k]) {
            world.alternatives[k]->save(out);
        }
    }
    random.save(out);
    statistics.save(out);
    return out.take();
}

void loadState(BinaryReader& in, World& world, Random& random, Statistics& statistics,
               RunRecord& record) {
    loadRecord(in, record);
    world.load(in);
    // The number of populations comes from the world just loaded, so the world has to be read
    // first. Checking failed() each time round ends the loop as soon as the data runs out.
    for (int i = 0; i < world.getPopulations() && !in.failed(); ++i) {
        const auto k = static_cast<std::size_t>(i);
        world.populations[k] = makePopulation(world);
        world.populations[k]->load(in);
        // Without the flag the slot is left as it was, which is one reason the world must come in
        // empty.
        if (in.get<bool>()) {
            world.alternatives[k] = makePopulation(world);
            world.populations[k]->attachAlternative(*world.alternatives[k]);
            world.alternatives[k]->load(in);
        }
    }
    random.load(in);
    statistics.load(in);
}

} // namespace

std::string checkpointBytes(std::string_view build, const World& world, const Random& random,
                            const Statistics& statistics, const RunRecord& record) {
    const std::string state = stateBytes(world, random, statistics, record);
    BinaryWriter out;
    out.put(checkpointFormat);
    out.putText(build);
    // The reader hands this uncompressed size to decompressed() along with the data.
    out.put(static_cast<uint64_t>(state.size()));
    out.putText(compressed(state));
    std::string bytes = std::string(magic) + out.take();
    // The sum covers the magic and header too. Its four bytes are appended as they lie in memory,
    // and the reader copies them back the same way.
    const uint32_t sum = checksum(bytes);
    bytes.append(reinterpret_cast<const char*>(&sum), sizeof sum);
    return bytes;
}

CheckpointResult readCheckpoint(std::string_view bytes, std::string_view build, World& world,
                                Random& random, Statistics& statistics, RunRecord& record,
                                std::string& writtenBy) {
    if (!bytes.starts_with(magic)) {
        return CheckpointResult::NotCheckpoint;
    }
    // The format first: a later one may lay out even its header otherwise.
    BinaryReader header(bytes.substr(magic.size()));
    if (header.get<uint32_t>() != checkpointFormat || header.failed()) {
        return CheckpointResult::OtherFormat;
    }
    writtenBy = header.getText();
    uint32_t sum = 0;
    // The magic takes 12 bytes and the sum 4, so from 16 bytes on the body still holds the whole
    // magic and can be cut after it.
    if (header.failed() || bytes.size() < magic.size() + sizeof sum) {
        return CheckpointResult::Damaged;
    }
    const std::string_view body = bytes.substr(0, bytes.size() - sizeof sum);
    std::memcpy(&sum, bytes.data() + body.size(), sizeof sum);
    if (checksum(body) != sum) {
        return CheckpointResult::Damaged;
    }
    // Compared only after the checksum holds, so a damaged build text is reported as damage and
    // not as another build.
    if (writtenBy != build) {
        return CheckpointResult::OtherBuild;
    }
    // A second reader over the body without the sum, so that atEnd() can tell whether anything
    // follows the data. Format and build are read again just to step over them.
    BinaryReader file(body.substr(magic.size()));
    file.get<uint32_t>();
    file.getText();
    const auto size = file.get<uint64_t>();
    const std::string data = file.getText();
    const std::optional<std::string> state = decompressed(data, size);
    if (file.failed() || !file.atEnd() || !state) {
        return CheckpointResult::Damaged;
    }
    BinaryReader in(*state);
    loadState(in, world, random, statistics, record);
    // Bytes left over count as damage just as missing ones do. By now the world is already partly
    // or wholly filled.
    return in.failed() || !in.atEnd() ? CheckpointResult::Damaged : CheckpointResult::Read;
}

std::string checkpointRefusal(CheckpointResult result, const std::string& name,
                              const std::string& writtenBy) {
    switch (result) {
    case CheckpointResult::Read:
        break;
    case CheckpointResult::NotCheckpoint:
        return "'" + name + "' is not a checkpoint";
    case CheckpointResult::OtherFormat:
        return "'" + name + "' is a checkpoint of another format; this build reads format " +
               std::to_string(checkpointFormat);
    case CheckpointResult::OtherBuild:
        return "'" + name + "' was written by another build (" +
               writtenBy.substr(0, writtenBy.find('\n')) +
               "); only the build that wrote a checkpoint resumes it";
    case CheckpointResult::Damaged:
        return "'" + name + "' is truncated or damaged: its checksum does not hold";
    }
    return {};
}

} // namespace halvane
