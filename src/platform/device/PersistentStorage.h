#pragma once

namespace hr {

// Where a finished file write becomes durable. In the browser the data folder is IndexedDB
// (mounted by web/storage.js before main runs): each flush copies the changed files there, so a
// reload or a closed tab loses nothing written. Natively the write's own fsync already reached
// the disk and a flush does nothing.
class PersistentStorage {
 public:
  static void Flush();
};

}  // namespace hr
