export { businessErrorText, defaultErrorText, transportErrorText } from "./default-texts";
export { isDesktop } from "./is-desktop";
export { currentLocale, localePath } from "./locale-path";
export { nativeFetch } from "./native-fetch";
export { loadPage } from "./page-load";
export { type PageRead, type PageReads, pageRead, readPageAhead } from "./page-reads";
export { createQueryClient } from "./query-client";
export { alertStatusOf, replyText } from "./reply-alert";
export { reportFailure, reportFailureAs } from "./report-failure";
export { type RequestOptions, type RequestResult, readAhead, request } from "./request";
export { RequestError, type RequestFailure } from "./request-error";
export { useRetryKey } from "./retry-key";
export { readReply, type TolerantReply } from "./tolerant-reply";
export {
  type OperationActions,
  type OperationHookConfig,
  type OperationMutation,
  type OperationReply,
  operationHook,
  useOperation,
} from "./use-operation";
