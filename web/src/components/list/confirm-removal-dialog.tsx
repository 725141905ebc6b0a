"use client";

import type { LucideIcon } from "lucide-react";
import { useTranslations } from "next-intl";
import { Button, type ButtonProps } from "@/components/ui/button";
import {
  Dialog,
  DialogContent,
  DialogDescription,
  DialogFooter,
  DialogHeader,
  DialogTitle,
} from "@/components/ui/dialog";
import { Spinner } from "@/components/ui/spinner";
import { cn } from "@/lib/class-names";
import { NameCell } from "./person-cells";

export interface RemovalPerson {
  name: string;
  last?: string;
  picture?: string | null;
}

export interface ConfirmRemovalDialogProps {
  open: boolean;
  onOpenChange: (open: boolean) => void;
  title: string;
  description: string;
  confirmLabel: string;
  /** Classes of the confirm button: red for a deletion, orange for a removal from the school. */
  confirmClassName?: string;
  confirmVariant?: ButtonProps["variant"];
  icon: LucideIcon;
  /** Classes of the icon square: its background and colour. */
  iconClassName: string;
  person: RemovalPerson | null;
  pending: boolean;
  disabled: boolean;
  onConfirm: () => void;
}

/** The one confirmation before a person is deleted or removed from the school. */
export function ConfirmRemovalDialog({
  open,
  onOpenChange,
  title,
  description,
  confirmLabel,
  confirmClassName,
  confirmVariant = "destructive",
  icon: Icon,
  iconClassName,
  person,
  pending,
  disabled,
  onConfirm,
}: ConfirmRemovalDialogProps) {
  const general = useTranslations("general");
  return (
    <Dialog open={open} onOpenChange={onOpenChange}>
      <DialogContent className="max-w-md">
        <DialogHeader>
          <span className={cn("mb-1 flex size-11 items-center justify-center rounded-lg", iconClassName)}>
            <Icon className="size-5" aria-hidden />
          </span>
          <DialogTitle>{title}</DialogTitle>
          <DialogDescription aria-live="polite">{description}</DialogDescription>
        </DialogHeader>
        {person ? (
          <div className="rounded-lg border bg-muted/40 p-3">
            <NameCell name={person.name} last={person.last} picture={person.picture} />
          </div>
        ) : null}
        <DialogFooter>
          <Button variant="outline" onClick={() => onOpenChange(false)}>
            {general("cancel")}
          </Button>
          <Button
            variant={confirmVariant}
            className={confirmClassName}
            disabled={pending || disabled}
            onClick={onConfirm}
          >
            {pending ? <Spinner /> : null}
            {confirmLabel}
          </Button>
        </DialogFooter>
      </DialogContent>
    </Dialog>
  );
}
