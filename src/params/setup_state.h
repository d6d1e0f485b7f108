#pragma once

namespace halvane {

class BinaryReader;
class BinaryWriter;
class Setup;

// Every parameter of a Setup, by its setup key, and the flag word, exactly:
// the reals to their last bit, the file name and truck size as they stand.
// A key this build does not know, or a value a key refuses, fails the read.
void writeSetupState(BinaryWriter& out, const Setup& setup);
void readSetupState(BinaryReader& in, Setup& setup);

} // namespace halvane
