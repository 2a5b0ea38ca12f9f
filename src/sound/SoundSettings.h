#pragma once

class SettingsStore;

// How the program sounds, as the settings window sets it and the settings store keeps it
// (section "Sound"). Values out of range read as the nearest allowed one; missing or
// unreadable ones as the default.
struct SoundSettings {
    static constexpr int MinPitch = 200;
    static constexpr int MaxPitch = 2000;
    static constexpr int DefaultPitch = 700;
    static constexpr int DefaultVolume = 50; // percent
    static constexpr int MaxFarnsworth = 300;

    int pitchHz = DefaultPitch;
    int volumePercent = DefaultVolume;
    // The overall rate with letters and words spaced out, in words per minute; 0 for none.
    int farnsworthWpm = 0;
    // The key's tone while the key emulator is on.
    bool sidetone = true;

    static SoundSettings read(const SettingsStore& store);
    // False when the settings file could not be written.
    bool write(SettingsStore& store) const;
    bool operator==(const SoundSettings&) const = default;
};
