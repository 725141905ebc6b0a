ALTER TABLE `accounts` ADD `description` text;--> statement-breakpoint
ALTER TABLE `accounts` ADD `website` text;--> statement-breakpoint
ALTER TABLE `accounts` ADD `facebook` text;--> statement-breakpoint
ALTER TABLE `accounts` ADD `instagram` text;