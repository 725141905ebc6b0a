export { DeviceRegistration, type DeviceRegistrationProps } from "./device-registration";
export { useRegisterDeviceToken } from "./use-register-device-token";
