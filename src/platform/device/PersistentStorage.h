#pragma once
#include <string>

namespace hr {

// Where a finished file write becomes durable. In the browser the data folder is IndexedDB
// (mounted by web/storage.js before main runs): each flush copies the changed files there, so a
// reload or a closed tab loses nothing written. Natively the write's own fsync already reached
// the disk and a flush does nothing.
class PersistentStorage {
 public:
  static void Flush();
  // Asks the browser to keep the data folder (it may evict it when space runs short); when it
  // refuses, the page shows `notice` (the player's language) once per browser. Natively nothing.
  static void AskToKeep(const std::string& notice);
};

}  // namespace hr
