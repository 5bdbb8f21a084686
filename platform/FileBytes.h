#pragma once
// A file's whole contents as bytes, read in one go and replaced all or nothing.
#include <string>
#include <string_view>
#include <sys/types.h>

// The file's bytes. Fails with "ファイル <path> は開けません" when it is missing, not a regular
// file, larger than 64 KiB, or cannot be read.
std::string readFileBytes(const std::string& path);

// The process's file-creation mask, which a file the saves create for the first time gets, as a
// new file would. Until it is given, such a file is made readable by its owner only.
void useCreationMask(mode_t mask);

// Replaces the file with the bytes: a finished copy beside it is renamed over it, so the file is
// always either the old one or the new one, whole. A symbolic link is followed and the file it
// ends at is replaced; the old file's permissions, owner and group pass to the new one. Where that
// would change the file in ways a copy cannot undo (it has other hard links, or this user cannot
// give a copy its owner and group), or where the folder takes no new file, the bytes are written
// over the old file instead and it is then cut to their length.
// Fails with "ファイル <path> を作成できません" when the file is marked read-only or may not be
// written, or when the copy cannot be made or put in place; and with "ストリームへの書き込みエラー"
// when its bytes cannot all be written, or when they would make a file larger than 64 KiB, which
// readFileBytes refuses (the file is then left as it was). Except when written over, the old file
// is left as it was after any failure.
void replaceFileBytes(const std::string& path, std::string_view bytes);

// Takes turns at a file with every other game on the same folder, without ever waiting: take()
// says whether it is this game's turn, and the caller decides how long to keep asking. What is
// locked is the folder the file lies in (past its links, where a save writes), so no lock file is
// ever left among the player's files, and the kernel lets go of the lock however the game ends.
// A folder that may be written but not read (mode 0300) cannot be opened to be locked; there the
// file itself is locked, and since a save renames a new file over it, a lock that turns out to be
// on a file that no longer has the name is let go and taken again on the one that has it. Where
// there is nothing to lock (no folder nor file that can be opened, a network file system that does
// not lock), take() gives the turn at once and the holder goes on without.
class FolderLock {
public:
    explicit FolderLock(const std::string& path);
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    ~FolderLock();

    // True once this game holds the lock, or where no lock can be had; false while another holds
    // it. Never waits.
    bool take();

private:
    bool takeFile();

    std::string m_target;
    int m_fd = -1;
    bool m_onFile = false;
    bool m_held = false;
};
