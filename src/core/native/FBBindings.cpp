/*
 * Opens the dialog with one static native call, after copying the sorted parameters into pairs
 * that NativeMap flattens.
 */
#include "core/native/FBBindings.h"

namespace QRT::Tavrix::FBBindings {

NativeCallResult OpenDialog(const std::string& dialogAction, const std::map<std::string, std::string>& dialogParams) {
    NativePairs bundle(dialogParams.begin(), dialogParams.end());
    return CallStatic("com.tavrix.FBBindings", "openDialog", {dialogAction, NativeMap(bundle)});
}

}  // namespace QRT::Tavrix::FBBindings
