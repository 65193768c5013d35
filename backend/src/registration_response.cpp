// Reading the backend's answer to a registration request.
#include <rapidjson/document.h>

#include "backend/pelvon_service.h"

namespace {

// The members are read with type checks: the backend's answer is outside input, and reading
// a member of a non-object would abort the program.
const rapidjson::Value* member(const rapidjson::Value& object, const char* name) {
    if (!object.IsObject()) return nullptr;
    auto it = object.FindMember(name);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

}  // namespace

void PelvonService::httpRegisterUserCallback(const engine::HttpResponse& response) {
    requestInFlight = false;
    const long code = response.statusCode;
    auto report = [this](bool success, const std::string& userId, long status, long long errorCode,
                         const std::string& message) {
        // A copy: the callback may start a new registration, which replaces the stored one.
        if (ResultCallback callback = resultCallback)
            callback(success, userId, status, errorCode, message);
    };
    if (!response.succeeded) {
        report(false, "", code, 0, response.errorText);
        return;
    }

    const std::string& text = response.body;
    rapidjson::Document document;
    // Without recursion: a hostile answer nested a million deep would exhaust the stack.
    document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (document.HasParseError()) {
        LogParseJsonException(text);
        report(false, "", code, -1, "ParseJsonError");
        return;
    }
    const rapidjson::Value* success = member(document, "success");
    if (!success) {
        LogServerException(text);
        report(false, "", code, -1, "Missing success field");
        return;
    }
    if (success->IsBool() && success->GetBool()) {
        const rapidjson::Value* result = member(document, "result");
        const rapidjson::Value* id = result ? member(*result, "pelvon_id") : nullptr;
        if (id && id->IsString()) {
            report(true, std::string(id->GetString(), id->GetStringLength()), code, -1, "");
        } else {
            LogServerException(text);
            report(false, "", code, -1, "Miss result.pelvon_id field");
        }
        return;
    }
    LogServerReturnFalseException(text);
    const rapidjson::Value* err = member(document, "err");
    if (!err) {
        report(false, "", code, -1, "Missing err field");
        return;
    }
    const rapidjson::Value* errCode = member(*err, "err_code");
    const rapidjson::Value* message = member(*err, "message");
    report(false, "", code, errCode && errCode->IsInt64() ? errCode->GetInt64() : -1,
           message && message->IsString()
               ? std::string(message->GetString(), message->GetStringLength())
               : std::string("Missing err.message field"));
}
