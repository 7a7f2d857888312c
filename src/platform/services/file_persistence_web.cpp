#include <emscripten.h>

#include "platform/services/file_persistence.h"

namespace cw {
namespace {

// One copy at a time: IndexedDB copies that overlap may finish out of order.
EM_JS(void, SyncToIndexedDb, (), {
    var state = Module.cwPersist || (Module.cwPersist = {running : false, again : false});
    if (state.running) {
        state.again = true;
        return;
    }
    state.running = true;
    FS.syncfs(
        false, function(err) {
            if (err) console.error('cranework: saved progress could not be stored: ' + err);
            state.running = false;
            if (state.again) {
                state.again = false;
                _cwPersistAgain();
            }
        });
});

}  // namespace

void PersistWrittenFiles() { SyncToIndexedDb(); }

}  // namespace cw

extern "C" EMSCRIPTEN_KEEPALIVE void cwPersistAgain() { cw::PersistWrittenFiles(); }
