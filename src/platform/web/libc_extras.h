#pragma once
// What the browser build's C library lacks of the Linux one the programs are
// written for, given to every file of the browser build (-include). Each
// call here fails as Linux does where the call is not supported, so that the
// callers take their fallback.

#ifdef __cplusplus
extern "C" {
#endif

#ifndef RENAME_EXCHANGE
#define RENAME_EXCHANGE (1 << 1)
#endif

// Always -1 with errno ENOSYS: the caller renames the plain way.
int renameat2(int oldFolder, const char* oldPath, int newFolder, const char* newPath,
              unsigned int flags);

// Declared by <sys/file.h> but missing from the library. Always -1 with
// errno ENOSYS: a temporary file is used without a lock, and a start removes
// none (the page runs one program, whose files do not outlive it).
int flock(int file, int operation);

// fsetxattr, fgetxattr and fremovexattr: declared by <sys/xattr.h> but
// missing from the library. Always -1 with errno ENOTSUP, as on a Linux file
// system without extended attributes: a temporary file bears no mark (it has
// no lock either).

// fork and waitpid: in the library only with the other stubs, whose flock
// would be a second one. fork is always -1 with errno ENOSYS (a workbook is
// written in the program itself), waitpid -1 with errno ECHILD.

#ifdef __cplusplus
}
#endif
