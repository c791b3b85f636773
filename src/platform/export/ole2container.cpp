/*
 * Wraps one byte stream in an OLE2 compound file built in memory by libgsf and returns the file's
 * bytes. The child stream is closed before the container, and the bytes are read from the memory
 * sink only after both are closed. Each libgsf object is released on success and on failure alike.
 */
#include "platform/export/ole2container.h"

#include <gsf/gsf-infile.h>
#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-utils.h>

#include <mutex>
#include <stdexcept>

namespace Ole2Container {

QByteArray withStream(const QString& streamName, const QByteArray& stream) {
    static std::once_flag initialised;
    // gsf_init runs once per process, however many threads call this.
    std::call_once(initialised, [] { gsf_init(); });

    GsfOutput* memory = gsf_output_memory_new();
    GsfOutfile* ole = gsf_outfile_msole_new(memory);
    const QByteArray name = streamName.toUtf8();
    GsfOutput* child = gsf_outfile_new_child(ole, name.constData(), FALSE);
    // ok gathers every failure without returning early, so both objects are still closed and
    // released when a step fails.
    bool ok = child != nullptr;
    if (ok) {
        ok = gsf_output_write(child, static_cast<size_t>(stream.size()),
                              reinterpret_cast<const guint8*>(stream.constData()));
        // The close runs even after a failed write, and its result is ANDed with the write's.
        ok = gsf_output_close(child) && ok;
        g_object_unref(child);
    }
    ok = gsf_output_close(GSF_OUTPUT(ole)) && ok;
    g_object_unref(ole);
    QByteArray bytes;
    if (ok) {
        const guint8* data = gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory));
        const gsf_off_t size = gsf_output_size(memory);
        bytes = QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    }
    // The container closes its sink itself when it is closed.
    if (!gsf_output_is_closed(memory)) gsf_output_close(memory);
    g_object_unref(memory);
    // The exception comes only after all three libgsf objects have been released.
    if (!ok) throw std::runtime_error("OLE2 container could not be written");
    return bytes;
}

}  // namespace Ole2Container
