#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

// What the simulated amplifier holds: the live parameter set in the device's 213-byte
// layout, the system settings in the layout of read block 5, and eight stored modes.
// Laid out here by hand, independently of the program's own block code, so that a
// mistake on either side shows when the two meet.
class SimState
{
public:
    static constexpr int kParamSize = 213;     // the parameter block
    static constexpr int kModeDataSize = 171;  // offsets 0 to 170 travel with a mode load
    static constexpr int kSystemSize = 32;     // read block 5, bytes 0 to 31
    static constexpr int kModeCount = 8;
    static constexpr int kEffectParams = 10;

    using Params = std::array<std::uint8_t, kParamSize>;

    SimState();

    // Back to the factory defaults: parameters, system settings, every stored mode.
    void reset();

    // Offsets of the parameter block and byte positions of block 5.
    int param(int offset) const { return params[offset]; }
    void setParam(int offset, int value);
    int paramWord(int offset) const { return params[offset] << 8 | params[offset + 1]; }
    void setParamWord(int offset, int value);
    int system(int position) const { return sys[position]; }
    void setSystem(int position, int value) { sys[position] = std::uint8_t(value); }
    const Params &parameters() const { return params; }
    const Params &storedMode(int mode) const { return modes[mode - 1]; }
    int currentMode() const { return sys[kModePosition]; }
    int bypass(int group) const;

    // Commands; each returns false when the device has no such setting.
    bool applySetting(int group, int item, int value);
    bool applyWordSetting(int item, int value);
    bool applyEqBand(int group, int band, int qCode, int gainCode, int freqCode);
    void applyParameterBlock(const QByteArray &block); // 213 bytes
    bool loadMode(int mode);
    bool storeMode(int mode);
    void setEffectMode(int mode);

    // Answers in the device's layouts (without any framing of the link).
    QByteArray readBlock(int block) const;   // 10 k and the block's bytes; empty for k outside 1..5
    QByteArray modeData(int mode) const;     // 35 82 09 m and offsets 0 to 170
    QByteArray effectModeData() const;       // 35 82 04 1B and the ten parameters of the mode

    // A short description of a setting, for the log.
    static QString settingName(int group, int item);

private:
    static constexpr int kModePosition = 11;

    void resetEq(int group);
    void remember(); // the current mode keeps what was set

    Params params{};
    std::array<std::uint8_t, kSystemSize> sys{};
    std::array<Params, kModeCount> modes{};
    std::array<int, 8> bypassByGroup{};
};

// Frequency codes as the device counts them: 1 Hz steps to 150 Hz, then 2, 3, 4, 10 Hz.
int simFreqCode(int hz);
