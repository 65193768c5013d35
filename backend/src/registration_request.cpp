// Building and sending the registration request, and the failure reports that carry it.
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "backend/brx_utils.h"
#include "backend/pelvon_service.h"

namespace {

// Builds the JSON with a writer, so quotes and control characters in the values are escaped and
// cannot break the structure.
std::string requestBody(const std::string& projectCode, const std::string& email,
                        const std::string& phoneNumber, const std::string& facebookId,
                        const std::string& advertisingId) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    auto member = [&writer](const char* name, const std::string& value) {
        writer.Key(name);
        // The explicit length keeps a value with a zero byte whole; the writer escapes that byte,
        // so the finished text has none and GetString() below returns all of it.
        writer.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
    };
    writer.StartObject();
    writer.Key("m_platform");
    writer.Int(2);
    member("project_id", projectCode);
    member("email", email);
    member("phone_number", phoneNumber);
    member("fb_id", facebookId);
    member("ios_idfa", "");
    member("ios_idfv", "");
    member("android_advertising_id", advertisingId);
    writer.EndObject();
    return buffer.GetString();
}

}  // namespace

// There is one stored callback and one stored body. A call while a request is out would replace
// both, and the earlier answer would reach the new callback; checkAndRegisterIfNeeded() prevents
// this with requestInFlight.
void PelvonService::registerUser(ResultCallback callback, const std::string& projectCode_,
                                 const std::string& email_, const std::string& phoneNumber_,
                                 const std::string& facebookId_) {
    resultCallback = std::move(callback);
    const std::string advertisingId = BRXUtils::getAID();
    // Stored before the identifier is checked, because the failure report below includes this
    // body.
    lastRequestBody = requestBody(projectCode_, email_, phoneNumber_, facebookId_, advertisingId);
    if (advertisingId.empty()) {
        LogMissingAIDException("");
        // Calls a copy, since the callback may start another registration and replace the stored
        // one while it runs. Nothing was sent, so requestInFlight stays false and a later forced
        // check can try again.
        if (ResultCallback copy = resultCallback)
            copy(false, "", 0, 0, "android_advertising_id is empty");
        return;
    }
    // Set before send(): the answer's handler clears it, and setting it afterwards could undo that
    // and block later registrations.
    requestInFlight = true;

    engine::HttpClient& client = engine::httpClient();
    client.setTimeoutForConnect(30);
    client.setTimeoutForRead(40);
    engine::HttpRequest request;
    request.method = engine::HttpRequest::Method::Post;
    request.url = baseUrl() + "api/v2/users";
    request.headers = {"Content-Type:application/json", "Authorization: Basic " + credential()};
    request.body = lastRequestBody;
    request.tag = "register_user";
    request.callback =
        [this, alive = std::weak_ptr<int>(aliveToken)](const engine::HttpResponse& response) {
            if (alive.expired()) return;
            httpRegisterUserCallback(response);
        };
    client.send(std::move(request));
}

// Both parts are written as JSON strings, not as nested objects, so the result stays well-formed
// even when the answer is not JSON. A body {"m_platform":2} would appear as "{\"m_platform\":2}".
std::string PelvonService::getLogWithBodyData(const std::string& response) const {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("body");
    writer.String(lastRequestBody.data(), static_cast<rapidjson::SizeType>(lastRequestBody.size()));
    writer.Key("response");
    writer.String(response.data(), static_cast<rapidjson::SizeType>(response.size()));
    writer.EndObject();
    return buffer.GetString();
}

void PelvonService::LogParseJsonException(const std::string& response) {
    BRXUtils::LogBRXParseJsonException(getLogWithBodyData(response));
}

void PelvonService::LogMissingAIDException(const std::string& response) {
    BRXUtils::LogBRXMissingAIDException(getLogWithBodyData(response));
}

void PelvonService::LogServerReturnFalseException(const std::string& response) {
    BRXUtils::LogBRXServerReturnFalseException(getLogWithBodyData(response));
}

void PelvonService::LogServerException(const std::string& response) {
    BRXUtils::LogBRXServerException(getLogWithBodyData(response));
}
