#pragma once
// Fixed texts of the sign-in screen and the two account forms: status lines, log lines and the
// home screen's scene names and links. Codes, passwords and session values never go into a log line.

#include <string_view>

#include "engine/math/Color.h"

namespace tessivane::startup {

// --- home screen ---
inline constexpr std::string_view kSignInDefaultScene = "Menu";
inline constexpr std::string_view kSignInFlagScene = "Customization";
inline constexpr std::string_view kSignInCodeScene = "Battle";
inline constexpr std::string_view kHomeLink1 = "https://tessivane.example/news";
inline constexpr std::string_view kHomeLink2 = "https://tessivane.example/support";
inline constexpr std::string_view kHomeLink3 = "https://tessivane.example/community";
inline constexpr std::string_view kNameMissingText = "Please enter your account name.";
inline constexpr std::string_view kPasswordMissingText = "Please enter your password.";
inline constexpr std::string_view kSigningInText = "Signing in...";
inline constexpr std::string_view kSignedInText = "Signed in.";
inline constexpr std::string_view kSignInConnectionText = "Cannot reach the server. Please try again.";
inline constexpr std::string_view kSignInServerErrorText = "The server could not sign you in. Please try again.";
inline constexpr std::string_view kSignInUnreadableText = "The server's answer could not be read.";
inline constexpr std::string_view kSignInBusyText = "Signing in is already under way.";
inline constexpr std::string_view kSignInAddressLog = "Sign-in: posting to ";
inline constexpr std::string_view kSignInCodeLog = "Sign-in: response code ";
inline constexpr std::string_view kSignInTransportLog = "Sign-in: the request failed: ";
inline constexpr std::string_view kSignInStatusLog = "Sign-in: the server answered with code ";
inline constexpr std::string_view kSignInUnreadableLog = "Sign-in: the reply could not be read: ";
inline constexpr float kHomeErrorSeconds = 3.0f;
inline constexpr float kHomeSuccessSeconds = 2.0f;
inline constexpr float kHomeInfoSeconds = 3.0f;
inline constexpr float kSignInSceneDelay = 0.3f;
inline constexpr float kLabelHoverScale = 1.05f;

// --- the status colours of the three screens ---
inline constexpr engine::Color kStatusRed(1, 0, 0, 1);
inline constexpr engine::Color kStatusGreen(0, 1, 0, 1);
inline constexpr engine::Color kStatusCyan(0, 1, 1, 1);
inline constexpr engine::Color kStatusWhite(1, 1, 1, 1);

// --- shared by the two account forms ---
inline constexpr std::string_view kSendingCodeAgainText = "Sending the code again...";
inline constexpr std::string_view kPasswordSpacesText = "A password cannot start or end with a space.";
inline constexpr std::string_view kReplyLog = "response code ";
inline constexpr float kAccountRequestTimeout = 30.0f;

// --- new-password form ---
inline constexpr float kAccountFormStatusSeconds = 2.5f;
inline constexpr float kAccountFormResetSeconds = 2.0f;
inline constexpr std::string_view kAddressMissingText = "Please enter your address.";
inline constexpr std::string_view kAddressInvalidText = "That address does not look right.";
inline constexpr std::string_view kSendingCodeText = "Sending a code...";
inline constexpr std::string_view kVerifyingCodeText = "Checking the code...";
inline constexpr std::string_view kNoCodeText = "Please enter the code first.";
inline constexpr std::string_view kWeakPasswordText =
    "The password needs 8 characters with a lower-case and an upper-case letter, a digit and a symbol.";
inline constexpr std::string_view kSettingPasswordText = "Setting the new password...";
inline constexpr std::string_view kUnreadableReplyText = "The server's answer could not be read.";
inline constexpr std::string_view kConnectionErrorPrefix = "Connection error: ";
inline constexpr std::string_view kAccountFormLog = "Account form: ";

// --- registration form ---
inline constexpr float kDetailsStatusSeconds = 2.0f;
inline constexpr float kConfirmCheckSeconds = 2.0f;
inline constexpr float kAfterRegisterSeconds = 2.0f;
inline constexpr std::string_view kDetailsNameMissing = "Please choose an account name.";
inline constexpr std::string_view kDetailsNameTooShort = "The name needs at least 3 characters.";
inline constexpr std::string_view kDetailsNameInvalid = "Use letters, digits, '_' and '-' only (at most 20).";
inline constexpr std::string_view kDetailsNameAccepted = "That name is free.";
inline constexpr std::string_view kDetailsNameCheckFailed = "The name could not be checked.";
inline constexpr std::string_view kDetailsAddressMissing = "Please enter your address.";
inline constexpr std::string_view kDetailsAddressInvalid = "That address does not look right.";
inline constexpr std::string_view kDetailsAddressAvailable = "That address can be used.";
inline constexpr std::string_view kDetailsAddressCheckFailed = "The address could not be checked.";
inline constexpr std::string_view kDetailsAddressNeeded = "Enter a valid address first.";
inline constexpr std::string_view kDetailsAddressNeededForCode = "Enter your address before the code.";
inline constexpr std::string_view kDetailsAlreadyVerified = "The address is already verified.";
inline constexpr std::string_view kDetailsSendingCode = "Sending a code...";
inline constexpr std::string_view kDetailsCodeSent = "A code was sent to your address.";
inline constexpr std::string_view kDetailsCodeSentAgain = "A new code was sent to your address.";
inline constexpr std::string_view kDetailsCodeUnreadable = "The server's answer could not be read.";
inline constexpr std::string_view kDetailsCodeSendingFailed = "The code could not be sent.";
inline constexpr std::string_view kDetailsAddressVerified = "Address verified.";
inline constexpr std::string_view kDetailsCodeCheckFailed = "The code could not be checked.";
inline constexpr std::string_view kDetailsPasswordHint =
    "At least 4 characters, with a lower-case and an upper-case letter, a digit and a symbol.";
inline constexpr std::string_view kDetailsPasswordAccepted = "The password is good.";
inline constexpr std::string_view kDetailsConfirmationMatches = "The passwords match.";
inline constexpr std::string_view kDetailsConfirmationDiffers = "The passwords differ.";
inline constexpr std::string_view kDetailsNameNotAccepted = "The name is not accepted yet.";
inline constexpr std::string_view kDetailsAddressNotValid = "The address is not valid.";
inline constexpr std::string_view kDetailsAddressNotVerified = "The address is not verified yet.";
inline constexpr std::string_view kDetailsPasswordsDiffer = "The passwords differ.";
inline constexpr std::string_view kDetailsPasswordTooShort = "The password needs at least 4 characters.";
inline constexpr std::string_view kDetailsRuleTexts[4] = {"The password needs a lower-case letter.",
                                                          "The password needs an upper-case letter.",
                                                          "The password needs a digit.",
                                                          "The password needs a symbol."};
inline constexpr std::string_view kDetailsRegistered = "Registered. Welcome!";
inline constexpr std::string_view kDetailsRegistrationFailed = "The registration could not be sent.";
inline constexpr std::string_view kDetailsReturning = "Returning to the sign-in...";
inline constexpr std::string_view kDetailsUnreadableLog = "Registration: the reply could not be read, ";
inline constexpr std::string_view kDetailsLog = "Registration: ";

}  // namespace tessivane::startup
