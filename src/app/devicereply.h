#pragma once

#include <QByteArray>

// Reading the device's replies into the parameter model. The main view decides what a
// reply leads to; these only sort replies and store what they carry.
namespace DeviceReply {

enum class Kind { Ignored, Acknowledgement, Block };

struct Header {
    Kind kind = Kind::Ignored;
    int group = 0; // acknowledgements
    int item = 0;
    int block = 0; // bulk-read blocks
};

// Byte index of a reply as 0..255; a byte past the end of a short reply counts as 0.
int byteAt(const QByteArray &reply, int index);

// An acknowledgement begins 35 82, and either of the two is taken as enough (so 10 82 is one
// too); otherwise a reply beginning 10 k is bulk block k. Anything else is ignored.
Header classify(const QByteArray &reply);

// Blocks 1 to 3 carry the parameter block's offsets 0..87, 88..129 and 130..170 from reply
// byte 2 on. Returns false, storing nothing, for any other block.
bool storeParameterPart(const QByteArray &reply, int block);

// Block 5: the master volumes, their maximum and power-on values, the mode and the system
// settings, one byte each.
void storeSystemBlock(const QByteArray &reply);

// The answer to a mode load: parameter block offsets 0..170 from reply byte 4 on.
void storeModeData(const QByteArray &reply);

// The answer to an effect-mode change: the ten parameters of effect mode `mode` (the one the
// frame asked for), from reply byte 4 on. Returns false, storing nothing, when the mode has
// no parameter set.
bool storeEffectModeParams(const QByteArray &reply, int mode);

} // namespace DeviceReply
