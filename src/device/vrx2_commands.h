#pragma once
// The VRX-2 command set (and the TLP-1 set-up commands that share the line
// protocol). Every function takes the port number first and the device
// address character second and returns 0 or a negative error code; results
// are written through the pointer arguments only on success (the memory read
// keeps the bytes decoded before a failure).

#include <cstdint>

// Port layer.
int QELVRX2_Open(int port, int baudRate);
int QELVRX2_Close(int port);
int QELVRX2_Timeout(int port, double seconds);
int FlushInOut(int port);
int Hexchar2Int(char c);

// Identification: buffer of at least 27 bytes, zero-terminated on success.
int QELVRX2_IDLesen(int port, char address, char *identification);
// "start" or "stopp".
int QELVRX2_DeviceFunction(int port, char address, const char *command);
// "e1".."e4": the box's number, unconverted.
int QELVRX2_EingangLesen(int port, char address, const char *channel, double *value);
// "a1".."a4", value 0.0..10.0.
int QELVRX2_AusgangSchreiben(int port, char address, const char *channel, double value);
// Register 1 (status) or 2 (error bits).
int QELVRX2_StatusLesen(int port, char address, int reg, int *value);
int QELVRX2_ModusLesen(int port, char address, int *value);
// set != 0 sets the bits of mask, 0 clears them; only the low byte is sent.
int QELVRX2_ModusSchreiben(int port, char address, int set, unsigned mask);
int QELVRX2_SpeicherLesen(int port, char address, int memoryType, int startAddress, int byteCount,
                          std::uint8_t *buffer);
int QELVRX2_SpeicherSchreiben(int port, char address, int memoryType, int startAddress, int byteCount,
                              const std::uint8_t *buffer);

// Reserved: return 0 at once, check and send nothing.
int QELVRX2_ParameterSchreiben(int port, char address, const char *parameter, double value);
int QELVRX2_ParameterLesen(int port, char address, const char *parameter, double *value);

// TLP-1.
int QELTLP1_KurveSchreiben(int port, char address, int valueCount, int firstWord, int secondWord,
                           const int *values);
int QELTLP1_BaudrateSchreiben(int port, int address, int baudRate);
int QELTLP1_AdresseSchreiben(int port, int address, int newAddress);

// Mode register bits.
constexpr unsigned kModusStartStoppEingang = 0x01;
constexpr unsigned kModusKennlinien = 0x02;
constexpr unsigned kModusKurven = 0x04;
constexpr int kSpeichertyp = 4;
