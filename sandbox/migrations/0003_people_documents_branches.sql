CREATE TABLE `branches` (
	`id` text PRIMARY KEY NOT NULL,
	`owner_school_id` text NOT NULL,
	`branch_school_id` text NOT NULL,
	`created_at` integer NOT NULL,
	FOREIGN KEY (`owner_school_id`) REFERENCES `schools`(`id`) ON UPDATE no action ON DELETE no action,
	FOREIGN KEY (`branch_school_id`) REFERENCES `schools`(`id`) ON UPDATE no action ON DELETE no action
);
--> statement-breakpoint
CREATE UNIQUE INDEX `branches_branch` ON `branches` (`branch_school_id`);--> statement-breakpoint
CREATE TABLE `user_documents` (
	`id` text PRIMARY KEY NOT NULL,
	`school_id` text NOT NULL,
	`owner_id` text NOT NULL,
	`title` text NOT NULL,
	`description` text NOT NULL,
	`attachments` text NOT NULL,
	`created_at` integer NOT NULL,
	FOREIGN KEY (`school_id`) REFERENCES `schools`(`id`) ON UPDATE no action ON DELETE no action
);
--> statement-breakpoint
CREATE INDEX `user_documents_owner` ON `user_documents` (`school_id`,`owner_id`);--> statement-breakpoint
ALTER TABLE `people` ADD `address` text;--> statement-breakpoint
ALTER TABLE `people` ADD `ref_date` text;