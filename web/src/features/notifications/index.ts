export { NotificationItem, type NotificationItemProps } from "./notification-item";
export { type NotificationRow, readNotificationRows } from "./notification-rows";
export { type NotificationTarget, notificationTarget } from "./notification-target";
export { NotificationTargetHost, useNotificationTarget } from "./notification-target-host";
export { NotificationsPage } from "./notifications-page";
