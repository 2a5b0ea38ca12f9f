#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class SettingsStore;

// Changes the dictionary windows make to the installed-dictionary list in the settings store
// ("Dics": "DCount" and "D<i>file", "D<i>name" for i = 1..n). The windows sync the store
// afterwards and report a failed write.
namespace DicListEdit
{

QString fileKey(int entry);
QString nameKey(int entry);

// The display names of the listed entries (at most 50, as the main window lists them), or
// nothing when the store holds no "DCount".
std::optional<QStringList> listedNames(const SettingsStore& store);

// Removes entry k: the entries after it move up by one in their order, "DCount" drops by one
// and the keys of the old last entry are deleted. Entries stored past the 50 listed ones move
// up as well, so none is lost. False, and nothing changed, when k is not a stored entry.
bool remove(SettingsStore& store, int k);

// "DCount" as the installation window reads it: 0 when missing or not a number.
int installedCount(const SettingsStore& store);

enum class InstallOutcome { Installed, ListFull };
// Appends entry count + 1 with the path and display name, then raises "DCount" to it. A list
// that already holds 50 entries is full: an entry past them would never be listed.
InstallOutcome install(SettingsStore& store, int count, const QString& path, const QString& name);

} // namespace DicListEdit
