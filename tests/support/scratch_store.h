// The process's key-value store opened at a file of a scratch folder, for one test.
#pragma once

#include <filesystem>

#include "engine/store.h"
#include "temp_dir.h"

namespace test_support {

class ScratchStore {
public:
    ScratchStore() { engine::openStore(file_); }

    // What the next process would see: the store read back from its file.
    void reopen() { engine::openStore(file_); }

    const TempDir& dir() const { return dir_; }
    const std::filesystem::path& file() const { return file_; }

private:
    TempDir dir_;
    std::filesystem::path file_ = dir_ / "store.dat";
};

}  // namespace test_support
