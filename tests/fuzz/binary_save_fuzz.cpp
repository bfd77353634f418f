// No input may crash or hang the reader of the older publisher's save. Refusing it is fine.

#include "profile/imports/brantel_save.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        Quarn::Corvane::BrantelCloudSave::FromFile({reinterpret_cast<const char*>(data), size});
    } catch (const std::exception&) {
    }
    return 0;
}
