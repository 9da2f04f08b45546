/*
 * Gives the enumerator name of a review error code as a string literal; a value outside the
 * enumeration, such as a cast integer, gives "?".
 */
#include "engine/platform/ReviewService.h"

namespace engine {

const char* ToString(ReviewErrorCode code) {
    switch (code) {
        case ReviewErrorCode::NoError: return "NoError";
        case ReviewErrorCode::PlayStoreNotFound: return "PlayStoreNotFound";
        case ReviewErrorCode::ErrorRequestingFlow: return "ErrorRequestingFlow";
        case ReviewErrorCode::ErrorLaunchingFlow: return "ErrorLaunchingFlow";
        case ReviewErrorCode::InvalidReviewInfo: return "InvalidReviewInfo";
    }
    return "?";
}

}  // namespace engine
