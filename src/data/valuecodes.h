#pragma once

// Conversions between the model's units and the device's codes. None of them clamps.

// Frequency code: piecewise linear in Hz, 1 Hz steps to 150 Hz, then 2, 3, 4 and 10 Hz steps.
int freqCodeToHz(int code);
int hzToFreqCode(int hz);

// Gain code: tenths of a decibel + 120, so 0 is -12.0 dB and 240 is +12.0 dB.
int gainToGainCode(int tenths);
int gainCodeToGain(int code);

// Q code: Q times 10, rounded to the nearest code (1.4 must not come back as 1.3).
int qToQCode(float q);
float qCodeToQ(int code);

// Converters on the 0..240 steps scale of the gain; kept for callers outside the pages.
int rawCode(int code);
long double gainDbToSteps(float db);
long double gainStepsToDb(float steps);
float gainStepsToDbF(double steps);

// The low 8 or 16 bits of a float truncated toward zero, through a wide integer so that
// values far outside the target range stay defined (-1.0 gives FF, 256.0 gives 00).
unsigned char truncatedByte(float value);
unsigned short truncatedWord(float value);
