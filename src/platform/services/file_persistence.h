#pragma once

namespace cw {

// Makes the files written so far outlast the process. On the desktop they are on disk already;
// a browser page keeps its files in memory and copies its save folder to IndexedDB here, in the
// background (a copy asked for while one runs follows it).
void PersistWrittenFiles();

}  // namespace cw
